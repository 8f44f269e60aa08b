"""A wheel that bundles the shared library is for one platform, though its
Python code runs on any Python 3: it is tagged py3-none-<platform> and its
files sit at the wheel's root (platlib). Without a bundled library the wheel
is pure Python and finds the library elsewhere."""

from pathlib import Path

from setuptools import Distribution, setup
from wheel.bdist_wheel import bdist_wheel

_LIBRARY_PATTERNS = ("libshougi_ai.so*", "libshougi_ai*.dylib", "shougi_ai.dll")


def _bundles_library() -> bool:
    package = Path(__file__).resolve().parent / "shougi_ai"
    return any(any(package.glob(pattern)) for pattern in _LIBRARY_PATTERNS)


class LibraryDistribution(Distribution):
    def has_ext_modules(self) -> bool:
        return _bundles_library()


class PlatformWheel(bdist_wheel):
    def get_tag(self):
        python, abi, platform = super().get_tag()
        return (python, abi, platform) if self.root_is_pure else ("py3", "none", platform)


setup(distclass=LibraryDistribution, cmdclass={"bdist_wheel": PlatformWheel})

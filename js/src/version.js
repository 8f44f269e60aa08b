// The package's version, which is the library's (project() in CMakeLists.txt).
export const VERSION = '0.1.0';

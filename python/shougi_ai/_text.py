"""Text shared by the readers' messages."""

_LONGEST_ECHO = 60


def quoted(text: str) -> str:
    """Echoes text in a message, cut after 60 characters as the C++ host cuts it,
    so that a huge bad word does not flood the message."""
    cut = text[:_LONGEST_ECHO] + ("..." if len(text) > _LONGEST_ECHO else "")
    return f'"{cut}"'

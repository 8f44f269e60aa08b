/*
 * Stand-ins for the KERNEL32 and msvcrt functions that the MinGW runtime
 * inside the DLL imports, and the thread environment block it reads through
 * the fs segment. Single-threaded: critical sections do nothing.
 */
#ifndef SHOUGI_AI_WIN32_STAND_INS_H
#define SHOUGI_AI_WIN32_STAND_INS_H

#include <stdint.h>

/* The stand-in for `library`!`name` (library compared without case), or
 * NULL when there is none. */
void *win32_stand_in(const char *library, const char *name);

/* Points fs at a thread environment block, as Windows does for every
 * thread; `tls_block` becomes slot 0 of its TLS array. 0 on failure. */
int win32_install_teb(void *tls_block);

#endif /* SHOUGI_AI_WIN32_STAND_INS_H */

/*
 * The checks a host makes of shougi_ai.dll once it is loaded: each of the
 * five entry points found under its plain name, a raw call to each that shows
 * who removes the arguments, and the shared answer table through cdecl
 * function pointers. Shared by the Windows host test and the stand-in host
 * that loads the DLL on Linux.
 */
#ifndef SHOUGI_AI_DLL_HOST_CHECKS_H
#define SHOUGI_AI_DLL_HOST_CHECKS_H

/* Finds an entry point of the loaded DLL by its exact name, or NULL
 * (GetProcAddress on Windows). */
typedef void *(*dll_symbol_lookup)(void *module, const char *name);

/* Runs every check, prints each failure and a closing "N passed, M failed"
 * line, and returns the number of failures. */
int run_dll_host_checks(void *module, dll_symbol_lookup lookup);

#endif /* SHOUGI_AI_DLL_HOST_CHECKS_H */

/*
 * A Windows host of shougi_ai.dll: loads it from its own folder with
 * LoadLibrary, finds the entry points with GetProcAddress and runs the host
 * checks. Exit code 0 only when everything holds.
 */
#include <windows.h>

#include <stdio.h>

#include "dll_host_checks.h"

static void *find_entry_point(void *module, const char *name) {
  return (void *)GetProcAddress((HMODULE)module, name);
}

int main(void) {
  HMODULE dll = LoadLibraryA("shougi_ai.dll");
  int failures;
  if (dll == NULL) {
    printf("FAILED: LoadLibrary(\"shougi_ai.dll\"), error %lu\n", (unsigned long)GetLastError());
    return 1;
  }
  failures = run_dll_host_checks(dll, find_entry_point);
  FreeLibrary(dll);
  return failures == 0 ? 0 : 1;
}

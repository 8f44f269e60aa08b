/*
 * The host checks of dll_host_checks.h, run on 32-bit x86 Linux against
 * shougi_ai.dll loaded by pe_image.h's loader: the DLL's own code, called the
 * way a Windows host calls it, on machines where Wine cannot run 32-bit
 * programs. Exit code 0 only when everything holds.
 *   stand_in_host [path/to/shougi_ai.dll]
 */
#include <stdio.h>

#include "../dll_host_checks.h"
#include "pe_image.h"

static void *find_entry_point(void *module, const char *name) {
  return pe_find_export((pe_image *)module, name);
}

int main(int argc, char **argv) {
  const char *path = argc > 1 ? argv[1] : "shougi_ai.dll";
  pe_image *dll = pe_load(path);
  int failures;
  if (dll == NULL) {
    printf("FAILED: loading %s\n", path);
    return 1;
  }
  failures = run_dll_host_checks(dll, find_entry_point);
  pe_unload(dll);
  return failures == 0 ? 0 : 1;
}

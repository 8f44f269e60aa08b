/*
 * A minimal loader for 32-bit Windows DLLs on 32-bit x86 Linux: enough of
 * what LoadLibrary does (map the sections, apply base relocations, bind the
 * imports, run the TLS callbacks and the entry point) for a DLL whose imports
 * the stand-ins of win32_stand_ins.h cover. Machines that cannot run 32-bit
 * Windows programs under Wine still run the DLL's own code this way.
 */
#ifndef SHOUGI_AI_PE_IMAGE_H
#define SHOUGI_AI_PE_IMAGE_H

#include <stdint.h>

typedef struct pe_image pe_image;

/* Loads the DLL at `path` and runs its process-attach code. NULL on failure,
 * with the reason printed to stderr. */
pe_image *pe_load(const char *path);

/* The address of the export named exactly `name`, or NULL. */
void *pe_find_export(pe_image *image, const char *name);

/* Runs the DLL's process-detach code and unmaps it. */
void pe_unload(pe_image *image);

#endif /* SHOUGI_AI_PE_IMAGE_H */

/* See pe_image.h. Offsets are those of the PE32 format. */
#include "pe_image.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>
#include <sys/mman.h>

#include "win32_stand_ins.h"

/* Indexes into directory_rva and directory_size, which keep the order of the optional header's
   directory table. Each entry there is an address and a size of 4 bytes each, after 96 bytes of
   fixed fields, so entry 5 starts at 96 + 8 * 5 = 136. */
#define DIRECTORY_EXPORT 0
#define DIRECTORY_IMPORT 1
#define DIRECTORY_BASE_RELOCATION 5
#define DIRECTORY_TLS 9

#define DLL_PROCESS_DETACH 0
#define DLL_PROCESS_ATTACH 1

/* stdcall matters here: the DLL's function removes its own 12 bytes of arguments, and a cdecl call
   would remove them a second time. */
typedef int(__attribute__((stdcall)) * dll_entry_fn)(void *, uint32_t, void *);
typedef void(__attribute__((stdcall)) * tls_callback_fn)(void *, uint32_t, void *);

/* Directory addresses are relative to base. pe_load allocates this zeroed, and a directory size of
   0 is how the other functions recognise a directory the DLL does not have. The image owns both
   the mapping at base and tls_block. */
struct pe_image {
  uint8_t *base;
  uint32_t size;
  uint32_t entry_rva;
  uint32_t directory_rva[16];
  uint32_t directory_size[16];
  void *tls_block;
};

/* Built byte by byte, so the pointer needs no alignment: the bytes 4d 5a read as 0x5a4d. */
static uint16_t read16(const uint8_t *p) { return (uint16_t)(p[0] | p[1] << 8); }
static uint32_t read32(const uint8_t *p) {
  return (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24;
}

/* Returns 0 so that a caller can both report and fail in one expression, as in "return fail(...)"
   or "... || fail(...)". */
static int fail(const char *path, const char *why) {
  fprintf(stderr, "pe_load %s: %s\n", path, why);
  return 0;
}

/* The caller frees the result. An empty file yields NULL, like one that cannot be read. */
static uint8_t *read_whole_file(const char *path, long *length) {
  FILE *file = fopen(path, "rb");
  uint8_t *bytes = NULL;
  if (file == NULL) return NULL;
  if (fseek(file, 0, SEEK_END) == 0 && (*length = ftell(file)) > 0 && fseek(file, 0, SEEK_SET) == 0) {
    bytes = malloc((size_t)*length);
    if (bytes != NULL && fread(bytes, 1, (size_t)*length, file) != (size_t)*length) {
      free(bytes);
      bytes = NULL;
    }
  }
  fclose(file);
  return bytes;
}

/* Maps the headers and the sections at their virtual addresses, at the
 * preferred base when it is free. Returns the offset of the optional header. */
static int map_sections(pe_image *image, const char *path, const uint8_t *file, long length,
                        uint32_t *preferred_base) {
  uint32_t pe, optional, sections, section_count, headers_size, i;
  /* The 0x40 bytes are the DOS header, which holds the offset of the PE header at 0x3c, so the
     size test must come before that read. */
  if (length < 0x40 || read16(file) != 0x5a4d) return fail(path, "no MZ header");
  pe = read32(file + 0x3c);
  /* 24 bytes cover the signature (4) and the file header (20); 96 cover the optional header up to
     its directory table. */
  if ((long)pe + 24 + 96 > length || read32(file + pe) != 0x00004550) return fail(path, "no PE header");
  if (read16(file + pe + 4) != 0x14c) return fail(path, "not built for i386");
  optional = pe + 24;
  if (read16(file + optional) != 0x10b) return fail(path, "not PE32");
  section_count = read16(file + pe + 6);
  /* The section table follows the optional header, whose size varies and is therefore taken from
     the file header. */
  sections = optional + read16(file + pe + 20);
  *preferred_base = read32(file + optional + 28);
  image->entry_rva = read32(file + optional + 16);
  image->size = read32(file + optional + 56);
  headers_size = read32(file + optional + 60);
  /* A header may declare fewer than 16 directories; the remaining ones keep size 0 and count as
     absent. */
  for (i = 0; i < 16 && i < read32(file + optional + 92); ++i) {
    image->directory_rva[i] = read32(file + optional + 96 + 8 * i);
    image->directory_size[i] = read32(file + optional + 100 + 8 * i);
  }
  if ((long)(sections + 40 * section_count) > length || headers_size > image->size) {
    return fail(path, "truncated headers");
  }

  /* Without MAP_FIXED the preferred base is only a hint, and apply_base_relocations makes up for
     any other placement. Anonymous pages start as zeros, which gives uninitialised data its
     required value. */
  image->base = mmap((void *)(uintptr_t)*preferred_base, image->size,
                     PROT_READ | PROT_WRITE | PROT_EXEC, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (image->base == MAP_FAILED) return fail(path, "cannot map the image");
  memcpy(image->base, file, headers_size);
  for (i = 0; i < section_count; ++i) {
    const uint8_t *section = file + sections + 40 * i;
    const uint32_t virtual_address = read32(section + 12), raw_size = read32(section + 16);
    const uint32_t raw_offset = read32(section + 20);
    /* A section without file data, such as .bss, is already complete as zeroed pages. */
    if (raw_size == 0) continue;
    if ((long)raw_offset + (long)raw_size > length || virtual_address + raw_size > image->size) {
      return fail(path, "a section lies outside the file or the image");
    }
    memcpy(image->base + virtual_address, file + raw_offset, raw_size);
  }
  return 1;
}

/* Adds the distance between the actual and the preferred base to each absolute address in the
   image. With a preferred base of 0x10000000 and a mapping at 0x20000000, a stored 0x10001234
   becomes 0x20001234. The arithmetic wraps at 32 bits, so a move downwards works too. */
static int apply_base_relocations(pe_image *image, const char *path, uint32_t preferred_base) {
  const uint32_t delta = (uint32_t)(uintptr_t)image->base - preferred_base;
  const uint8_t *block = image->base + image->directory_rva[DIRECTORY_BASE_RELOCATION];
  const uint8_t *end = block + image->directory_size[DIRECTORY_BASE_RELOCATION];
  if (delta == 0) return 1;
  if (image->directory_size[DIRECTORY_BASE_RELOCATION] == 0) return fail(path, "cannot be moved");
  while (block + 8 <= end) {
    const uint32_t page = read32(block), block_size = read32(block + 4);
    uint32_t i;
    /* The size includes the 8-byte block header. A size of 0 would keep the outer loop on the same
       block for ever. */
    if (block_size < 8) return fail(path, "bad relocation block");
    for (i = 8; i + 2 <= block_size; i += 2) {
      /* The top 4 bits are the type and the low 12 the offset in the page: entry 0x3010 on page
         0x2000 patches the address at 0x2010. */
      const uint16_t entry = read16(block + i);
      uint8_t *target = image->base + page + (entry & 0xfff);
      switch (entry >> 12) {
        case 0: break; /* padding */
        case 3: {      /* a 32-bit address */
          uint32_t value;
          /* Copied with memcpy because the address to patch need not be aligned. */
          memcpy(&value, target, 4);
          value += delta;
          memcpy(target, &value, 4);
          break;
        }
        default: return fail(path, "unknown relocation type");
      }
    }
    block += block_size;
  }
  return 1;
}

static int bind_imports(pe_image *image, const char *path) {
  const uint8_t *descriptor = image->base + image->directory_rva[DIRECTORY_IMPORT];
  if (image->directory_size[DIRECTORY_IMPORT] == 0) return 1;
  /* The descriptor array has no count; an entry whose library name address is 0 ends it. */
  for (; read32(descriptor + 12) != 0; descriptor += 20) {
    const char *library = (const char *)image->base + read32(descriptor + 12);
    /* A descriptor may lack a separate lookup table. The address table then holds the names
       itself, which works because each slot is read before it is overwritten. */
    const uint32_t lookup_rva = read32(descriptor) ? read32(descriptor) : read32(descriptor + 16);
    const uint8_t *lookup = image->base + lookup_rva;
    uint8_t *address_table = image->base + read32(descriptor + 16);
    for (; read32(lookup) != 0; lookup += 4, address_table += 4) {
      const uint32_t thunk = read32(lookup);
      const char *name;
      void *stand_in;
      uint32_t address;
      if (thunk & 0x80000000u) return fail(path, "imports by ordinal");
      name = (const char *)image->base + thunk + 2; /* after the hint */
      stand_in = win32_stand_in(library, name);
      if (stand_in == NULL) {
        fprintf(stderr, "pe_load %s: imports %s!%s, which has no stand-in\n", path, library, name);
        return 0;
      }
      address = (uint32_t)(uintptr_t)stand_in;
      memcpy(address_table, &address, 4);
    }
  }
  return 1;
}

/* The directory holds an absolute address here, not one relative to base, so it is valid only
   after apply_base_relocations and needs no base added. */
static const uint32_t *tls_callbacks_of(pe_image *image) {
  if (image->directory_size[DIRECTORY_TLS] == 0) return NULL;
  return (const uint32_t *)(uintptr_t)read32(image->base + image->directory_rva[DIRECTORY_TLS] + 12);
}

static void run_tls_callbacks(pe_image *image, uint32_t reason) {
  const uint32_t *callback = tls_callbacks_of(image);
  for (; callback != NULL && *callback != 0; ++callback) {
    ((tls_callback_fn)(uintptr_t)*callback)(image->base, reason, NULL);
  }
}

/* Sets up the thread environment block, with the DLL's thread-local data (a
 * copy of its template) in TLS slot 0 when it has any. */
static int set_up_thread(pe_image *image, const char *path) {
  const uint8_t *directory = image->base + image->directory_rva[DIRECTORY_TLS];
  if (image->directory_size[DIRECTORY_TLS] != 0) {
    const uint32_t start = read32(directory), end = read32(directory + 4);
    const uint32_t index_address = read32(directory + 8), zero_fill = read32(directory + 16);
    const uint32_t slot = 0;
    /* The template is end - start bytes, followed by zero_fill bytes that calloc has already
       cleared. The extra 4 keep the request above zero when both are empty: a 0x18-byte template
       with 8 bytes of fill takes 0x24. */
    image->tls_block = calloc(1, end - start + zero_fill + 4);
    if (image->tls_block == NULL) return fail(path, "cannot allocate thread-local storage");
    memcpy(image->tls_block, (const void *)(uintptr_t)start, end - start);
    /* The DLL's code uses this index to find its block in the thread's TLS array, so it must match
       the slot that win32_install_teb fills. */
    memcpy((void *)(uintptr_t)index_address, &slot, 4);
  }
  return win32_install_teb(image->tls_block) || fail(path, "cannot set up the fs segment");
}

/* Each step relies on the ones before it, and ok skips the rest after a failure. Relocation must
   precede everything that reads absolute addresses from the image; imports and the fs segment must
   be ready before any DLL code runs. */
pe_image *pe_load(const char *path) {
  pe_image *image = calloc(1, sizeof *image);
  long length = 0;
  uint8_t *file = read_whole_file(path, &length);
  uint32_t preferred_base = 0;
  int ok = image != NULL && (file != NULL || fail(path, "cannot read the file"));
  ok = ok && map_sections(image, path, file, length, &preferred_base);
  /* The headers and sections have been copied into the mapping by now, so the file buffer is no
     longer needed on either path. */
  free(file);
  ok = ok && apply_base_relocations(image, path, preferred_base) && bind_imports(image, path);
  ok = ok && set_up_thread(image, path);
  if (ok) {
    /* TLS callbacks run ahead of the entry point on attach, as under Windows. */
    run_tls_callbacks(image, DLL_PROCESS_ATTACH);
    if (image->entry_rva != 0) {
      const dll_entry_fn entry = (dll_entry_fn)(void *)(image->base + image->entry_rva);
      ok = entry(image->base, DLL_PROCESS_ATTACH, NULL) || fail(path, "DllMain refused to attach");
    }
  }
  if (!ok && image != NULL) {
    /* base is NULL if mapping was never reached and MAP_FAILED if mmap refused; neither may be
       unmapped. */
    if (image->base != NULL && image->base != MAP_FAILED) munmap(image->base, image->size);
    free(image->tls_block);
    free(image);
    return NULL;
  }
  return image;
}

/* The name and ordinal tables run in parallel, and the ordinal found is an index into the function
   table: if the name is entry 2 and ordinals[2] is 4, the result is functions[4]. The comparison
   is case-sensitive. */
void *pe_find_export(pe_image *image, const char *name) {
  const uint8_t *directory = image->base + image->directory_rva[DIRECTORY_EXPORT];
  uint32_t i, name_count, functions, names, ordinals;
  if (image->directory_size[DIRECTORY_EXPORT] == 0) return NULL;
  name_count = read32(directory + 24);
  functions = read32(directory + 28), names = read32(directory + 32), ordinals = read32(directory + 36);
  for (i = 0; i < name_count; ++i) {
    const char *export_name = (const char *)image->base + read32(image->base + names + 4 * i);
    if (strcmp(export_name, name) == 0) {
      const uint16_t ordinal = read16(image->base + ordinals + 2 * i);
      return image->base + read32(image->base + functions + 4 * ordinal);
    }
  }
  return NULL;
}

/* The image must not be NULL. Detach code lives in the mapping and may use the thread-local block,
   so both are released only after it has run. Pointers from pe_find_export are invalid afterwards. */
void pe_unload(pe_image *image) {
  if (image->entry_rva != 0) {
    ((dll_entry_fn)(void *)(image->base + image->entry_rva))(image->base, DLL_PROCESS_DETACH, NULL);
  }
  run_tls_callbacks(image, DLL_PROCESS_DETACH);
  munmap(image->base, image->size);
  free(image->tls_block);
  free(image);
}

/* See win32_stand_ins.h. KERNEL32 functions are stdcall (the callee removes
 * the arguments); msvcrt functions are cdecl. The DLL calls them with the
 * stack aligned to 4 bytes only: the host is built with
 * -mincoming-stack-boundary=2 so that every function here realigns it. */
#include "win32_stand_ins.h"

#include <asm/ldt.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>
#include <sys/syscall.h>
#include <unistd.h>

/* A stdcall function removes exactly the arguments it declares, so each parameter list must match
   the Windows one in size. A missing parameter would leave the DLL's stack pointer off by 4 bytes
   after the call. */
#define WINAPI __attribute__((stdcall))

/* KERNEL32 */

static void WINAPI critical_section_noop(void *section) { (void)section; }
/* Nonzero is what FreeLibrary returns on success. */
static int WINAPI free_library(void *module) { (void)module; return 1; }
static uint32_t WINAPI get_last_error(void) { return 0; }
/* No other module is loaded, and libgcc's lookups of its shared DLL and of
 * its registration functions find nothing, which they handle. */
static void *WINAPI get_module_handle_a(const char *name) { (void)name; return NULL; }
static void *WINAPI get_proc_address(void *module, const char *name) {
  (void)module, (void)name;
  return NULL;
}
static void *WINAPI load_library_a(const char *name) { (void)name; return NULL; }
/* Sleep counts milliseconds and usleep microseconds: 10 becomes 10000. */
static void WINAPI sleep_ms(uint32_t milliseconds) { usleep(milliseconds * 1000u); }
/* The table offers no TlsSetValue, so no value can have been stored through it, and NULL is the
   answer for an empty slot. */
static void *WINAPI tls_get_value(uint32_t index) { (void)index; return NULL; }

/* The Windows values of these constants, defined here because a Linux build has no windows.h. */
#define PAGE_EXECUTE_READWRITE 0x40u
#define MEM_COMMIT 0x1000u
#define MEM_IMAGE 0x1000000u

/* The loader maps the whole image readable, writable and executable, so the
 * runtime's relocation fix-ups have nothing to change. */
static int WINAPI virtual_protect(void *address, uint32_t size, uint32_t protection,
                                  uint32_t *old_protection) {
  (void)address, (void)size, (void)protection;
  *old_protection = PAGE_EXECUTE_READWRITE;
  return 1;
}

/* The DLL reads this structure by offset, so the order and the 4-byte size of the seven fields
   must stay as Windows lays them out, 28 bytes in all. */
typedef struct {
  void *base_address;
  void *allocation_base;
  uint32_t allocation_protect;
  uint32_t region_size;
  uint32_t state;
  uint32_t protect;
  uint32_t type;
} memory_basic_information;

/* Describes any address as one committed 4 KB page without checking that it is mapped: 0x10001234
   gives base 0x10001000 and size 0x1000. The result is the number of bytes written, or 0 on
   failure. */
static uint32_t WINAPI virtual_query(const void *address, memory_basic_information *info,
                                     uint32_t length) {
  const uintptr_t page = (uintptr_t)address & ~(uintptr_t)0xfff;
  if (length < sizeof *info) return 0;
  info->base_address = info->allocation_base = (void *)page;
  info->allocation_protect = info->protect = PAGE_EXECUTE_READWRITE;
  info->region_size = 0x1000;
  info->state = MEM_COMMIT;
  info->type = MEM_IMAGE;
  return sizeof *info;
}

/* msvcrt */

/* msvcrt's FILE array; the DLL only names stderr (&_iob[2]) in diagnostics. */
static char msvcrt_iob[3][32];

static void amsg_exit(int code) {
  fprintf(stderr, "the DLL's runtime gave up (runtime error %d)\n", code);
  /* _exit ends the process at once, without running atexit handlers or returning to the DLL. */
  _exit(255);
}
/* Runs a table of function pointers in order, with end exclusive. Empty entries are legal and
   skipped. */
static void initterm(void (**begin)(void), void (**end)(void)) {
  for (; begin < end; ++begin) {
    if (*begin != NULL) (*begin)();
  }
}
static void lock_noop(int lock) { (void)lock; }
static void abort_now(void) { abort(); }
/* The wrappers from here on exist so that the DLL enters a function of this file, which realigns
   the stack, before libc runs. Naming calloc itself in the table would bypass that. */
static void *calloc_(size_t count, size_t size) { return calloc(count, size); }
/* calloc_, realloc_ and free_ must stay on the same heap, since the DLL passes blocks from one to
   another. */
static void free_(void *block) { free(block); }
static void *realloc_(void *block, size_t size) { return realloc(block, size); }
static void *memcpy_(void *to, const void *from, size_t size) { return memcpy(to, from, size); }
static void *memmove_(void *to, const void *from, size_t size) { return memmove(to, from, size); }
static void *memset_(void *to, int byte, size_t size) { return memset(to, byte, size); }
static size_t strlen_(const char *text) { return strlen(text); }
static int strncmp_(const char *a, const char *b, size_t n) { return strncmp(a, b, n); }
/* The DLL's file pointer points into msvcrt_iob, which is no FILE of this libc, so it must not be
   passed on. All output goes to the host's stderr. */
static size_t fwrite_(const void *data, size_t size, size_t count, void *file) {
  (void)file;
  return fwrite(data, size, count, stderr);
}
/* A va_list on 32-bit x86 is a plain pointer to the arguments under both systems, so the DLL's can
   be handed straight to libc. */
static int vfprintf_(void *file, const char *format, va_list arguments) {
  (void)file;
  return vfprintf(stderr, format, arguments);
}

/* The untyped address lets one table hold stdcall functions, cdecl functions and data such as
   _iob. Nothing checks that an entry has the convention the DLL expects. */
typedef struct {
  const char *library;
  const char *name;
  void *address;
} stand_in;

static const stand_in stand_ins[] = {
    {"KERNEL32.dll", "DeleteCriticalSection", (void *)critical_section_noop},
    {"KERNEL32.dll", "EnterCriticalSection", (void *)critical_section_noop},
    {"KERNEL32.dll", "InitializeCriticalSection", (void *)critical_section_noop},
    {"KERNEL32.dll", "LeaveCriticalSection", (void *)critical_section_noop},
    {"KERNEL32.dll", "FreeLibrary", (void *)free_library},
    {"KERNEL32.dll", "GetLastError", (void *)get_last_error},
    {"KERNEL32.dll", "GetModuleHandleA", (void *)get_module_handle_a},
    {"KERNEL32.dll", "GetProcAddress", (void *)get_proc_address},
    {"KERNEL32.dll", "LoadLibraryA", (void *)load_library_a},
    {"KERNEL32.dll", "Sleep", (void *)sleep_ms},
    {"KERNEL32.dll", "TlsGetValue", (void *)tls_get_value},
    {"KERNEL32.dll", "VirtualProtect", (void *)virtual_protect},
    {"KERNEL32.dll", "VirtualQuery", (void *)virtual_query},
    {"msvcrt.dll", "_amsg_exit", (void *)amsg_exit},
    {"msvcrt.dll", "_initterm", (void *)initterm},
    {"msvcrt.dll", "_iob", (void *)msvcrt_iob},
    {"msvcrt.dll", "_lock", (void *)lock_noop},
    {"msvcrt.dll", "_unlock", (void *)lock_noop},
    {"msvcrt.dll", "abort", (void *)abort_now},
    {"msvcrt.dll", "calloc", (void *)calloc_},
    {"msvcrt.dll", "free", (void *)free_},
    {"msvcrt.dll", "fwrite", (void *)fwrite_},
    {"msvcrt.dll", "memcpy", (void *)memcpy_},
    {"msvcrt.dll", "memmove", (void *)memmove_},
    {"msvcrt.dll", "memset", (void *)memset_},
    {"msvcrt.dll", "realloc", (void *)realloc_},
    {"msvcrt.dll", "strlen", (void *)strlen_},
    {"msvcrt.dll", "strncmp", (void *)strncmp_},
    {"msvcrt.dll", "vfprintf", (void *)vfprintf_},
};

/* Library names are matched without case, as Windows does, but function names exactly. A NULL
   result makes bind_imports refuse the DLL. */
void *win32_stand_in(const char *library, const char *name) {
  size_t i;
  for (i = 0; i < sizeof stand_ins / sizeof stand_ins[0]; ++i) {
    if (strcasecmp(stand_ins[i].library, library) == 0 && strcmp(stand_ins[i].name, name) == 0) {
      return stand_ins[i].address;
    }
  }
  return NULL;
}

/* The fields of the thread environment block that the runtime reads. */
enum {
  /* These are byte offsets, divided by 4 to index the teb array: TEB_SELF is 0x18 / 4 = element 6. */
  TEB_EXCEPTION_LIST = 0x00,
  TEB_STACK_BASE = 0x04,
  TEB_STACK_LIMIT = 0x08,
  TEB_SELF = 0x18,
  TEB_TLS_POINTER = 0x2c,
  TEB_PEB = 0x30,
  TEB_SIZE = 0x1000
};

/* Static because fs goes on pointing here after win32_install_teb returns. There is one block, so
   a second call replaces the first DLL's thread data. */
static uint32_t teb[TEB_SIZE / 4];
static uint32_t peb[TEB_SIZE / 4];
static void *tls_slots[64];

int win32_install_teb(void *tls_block) {
  struct user_desc segment;
  /* The selector works out as 0 | 4 | 3 = 7: bit 2 picks the LDT and the low two bits are the
     privilege level. */
  const uint16_t selector = (0 << 3) | 4 | 3; /* LDT entry 0, user privilege */
  int stack_marker = 0;

  tls_slots[0] = tls_block;
  teb[TEB_EXCEPTION_LIST / 4] = 0xffffffffu; /* no handler registered */
  /* The stack range is approximate: it starts at a local of this frame and reaches 1 MB down. */
  teb[TEB_STACK_BASE / 4] = (uint32_t)(uintptr_t)&stack_marker;
  teb[TEB_STACK_LIMIT / 4] = (uint32_t)(uintptr_t)&stack_marker - 0x100000u;
  /* Code that needs an ordinary pointer to the block reads it from this field, because an
     fs-relative access does not reveal the segment's base. */
  teb[TEB_SELF / 4] = (uint32_t)(uintptr_t)teb;
  teb[TEB_TLS_POINTER / 4] = (uint32_t)(uintptr_t)tls_slots;
  teb[TEB_PEB / 4] = (uint32_t)(uintptr_t)peb;

  memset(&segment, 0, sizeof segment);
  segment.entry_number = 0;
  segment.base_addr = (unsigned int)(uintptr_t)teb;
  /* The limit is the last valid offset, not the size, and counts bytes because limit_in_pages
     stays 0. */
  segment.limit = TEB_SIZE - 1;
  segment.seg_32bit = 1;
  segment.useable = 1;
  /* Function 1 writes an LDT entry. It must succeed before fs is loaded, since loading a selector
     without a present descriptor faults. */
  if (syscall(SYS_modify_ldt, 1, &segment, sizeof segment) != 0) return 0;
  /* On 32-bit x86 Linux, libc keeps its own thread data behind gs, so fs can be changed without
     disturbing it. */
  __asm__ volatile("movw %w0, %%fs" : : "q"(selector));
  return 1;
}

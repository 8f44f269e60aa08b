/* See dll_host_checks.h. */
#include "dll_host_checks.h"

#include <stdint.h>
#include <stdio.h>

#include "answer_table.h"

/* 32-bit x86 has two calling conventions a DLL could be built with, and a
 * host that assumes the wrong one corrupts its stack; 64-bit Windows has one,
 * so the raw-call check is made on 32-bit x86 only. */
#if defined(__i386__)
#define CHECK_CALLER_REMOVES_ARGUMENTS 1
#else
#define CHECK_CALLER_REMOVES_ARGUMENTS 0
#endif

static int failures;
static int passes;

static void check(int ok, const char *what) {
  if (ok) {
    ++passes;
  } else {
    ++failures;
    printf("FAILED: %s\n", what);
  }
}

typedef struct {
  const char *name;
  answer_entry_point entry_point;
  void *address;
} entry_point_slot;

#if CHECK_CALLER_REMOVES_ARGUMENTS
typedef struct {
  int32_t answer;
  uint32_t stack_before; /* esp before the arguments were pushed */
  uint32_t stack_after;  /* esp right after the call returned */
} measured_call;

/* Pushes the arguments right to left, calls the entry point and reads the
 * stack pointer before removing anything. A cdecl callee returns with the
 * arguments still on the stack, so the stack is 4 bytes per argument lower
 * than before the pushes; a stdcall callee pops them itself. */
static measured_call call_measuring_stack(void *entry_point, const uint32_t *args, int arg_count) {
  measured_call m;
  int remaining = arg_count;
  __asm__ volatile(
      "movl %%esp, %[before]\n"
      "1:\n\t"
      "testl %%ecx, %%ecx\n\t"
      "jz 2f\n\t"
      "pushl -4(%[args],%%ecx,4)\n\t"
      "decl %%ecx\n\t"
      "jmp 1b\n"
      "2:\n\t"
      "call *%[fn]\n\t"
      "movl %%esp, %[after]\n\t"
      "movl %[before], %%esp\n\t"
      : "=a"(m.answer), [before] "=&S"(m.stack_before), [after] "=&D"(m.stack_after),
        "+c"(remaining)
      : [fn] "r"(entry_point), [args] "r"(args)
      : "edx", "memory", "cc");
  return m;
}

/* The arguments of a table case as the host pushes them, in declaration
 * order; the count of arguments is returned. */
static int marshal_arguments(const answer_case *c, const int32_t *board, const int32_t *hand,
                             uint32_t *args) {
  const uint32_t board_word = (uint32_t)(uintptr_t)board;
  const uint32_t hand_word = (uint32_t)(uintptr_t)hand;
  const int32_t *a = c->args;
  switch (c->entry_point) {
    case ENTRY_GET_BEST_MOVE:
      args[0] = board_word, args[1] = hand_word;
      args[2] = (uint32_t)a[0], args[3] = (uint32_t)a[1], args[4] = (uint32_t)a[2];
      return 5;
    case ENTRY_GET_LEGAL_MOVES:
    case ENTRY_CALC_CAN_DROP:
      args[0] = board_word;
      args[1] = (uint32_t)a[0], args[2] = (uint32_t)a[1], args[3] = (uint32_t)a[2];
      return 4;
    case ENTRY_CHECK_KING_SAFETY: args[0] = board_word, args[1] = (uint32_t)a[0]; return 2;
    case ENTRY_CHECK_WIN_STATUS:
      args[0] = board_word, args[1] = (uint32_t)a[0], args[2] = hand_word;
      return 3;
  }
  return 0;
}

/* Calls the entry point raw on the first table case that expects a nonzero
 * answer (so the answer also shows the arguments arrived in order) and
 * checks that the caller is left to remove the arguments. */
static void check_caller_removes_arguments(const entry_point_slot *slot) {
  char what[200];
  int i;
  for (i = 0; i < answer_case_count; ++i) {
    const answer_case *c = &answer_cases[i];
    int32_t board[SHOUGI_AI_BOARD_CELLS], hand[SHOUGI_AI_HAND_SLOTS];
    uint32_t args[5];
    int arg_count;
    measured_call m;
    if (c->entry_point != slot->entry_point || c->expected == 0 || c->null_arrays != PASS_ARRAYS) {
      continue;
    }
    answer_fill_position(c->position, board, hand);
    arg_count = marshal_arguments(c, board, hand, args);
    m = call_measuring_stack(slot->address, args, arg_count);

    snprintf(what, sizeof what,
             "%s: the caller removes its %d arguments (stack moved by %ld bytes during the call, "
             "cdecl leaves %d)",
             slot->name, arg_count, (long)m.stack_before - (long)m.stack_after, 4 * arg_count);
    check(m.stack_before - m.stack_after == (uint32_t)(4 * arg_count), what);
    snprintf(what, sizeof what, "%s on %s answers %ld through the raw call (expected %ld)",
             slot->name, c->position->name, (long)m.answer, (long)c->expected);
    check(m.answer == c->expected, what);
    return;
  }
  snprintf(what, sizeof what, "%s: a table case with a nonzero answer", slot->name);
  check(0, what);
}

#endif

static void check_answer_table(const answer_entry_points *entry_points) {
  char what[200];
  int i;
  for (i = 0; i < answer_case_count; ++i) {
    const answer_case *c = &answer_cases[i];
    int inputs_untouched = 0;
    const int32_t answer = answer_call(entry_points, c, &inputs_untouched);
    snprintf(what, sizeof what, "case %d: %s on %s with %ld, %ld, %ld%s answers %ld (expected %ld)",
             i, answer_entry_point_name(c->entry_point), c->position->name, (long)c->args[0],
             (long)c->args[1], (long)c->args[2], c->null_arrays ? " and a null array" : "",
             (long)answer, (long)c->expected);
    check(answer == c->expected, what);
    snprintf(what, sizeof what, "case %d: %s leaves the board and hand as they were", i,
             answer_entry_point_name(c->entry_point));
    check(inputs_untouched, what);
  }
}

int run_dll_host_checks(void *module, dll_symbol_lookup lookup) {
  entry_point_slot slots[] = {
      {"get_best_move", ENTRY_GET_BEST_MOVE, NULL},
      {"get_legal_moves", ENTRY_GET_LEGAL_MOVES, NULL},
      {"check_king_safety", ENTRY_CHECK_KING_SAFETY, NULL},
      {"calc_can_drop", ENTRY_CALC_CAN_DROP, NULL},
      {"check_win_status", ENTRY_CHECK_WIN_STATUS, NULL},
  };
  const int slot_count = (int)(sizeof slots / sizeof slots[0]);
  answer_entry_points entry_points;
  char what[200];
  int i, all_found = 1;

  for (i = 0; i < slot_count; ++i) {
    slots[i].address = lookup(module, slots[i].name);
    snprintf(what, sizeof what, "the DLL exports %s under its plain name", slots[i].name);
    check(slots[i].address != NULL, what);
    all_found = all_found && slots[i].address != NULL;
  }
  if (all_found) {
#if CHECK_CALLER_REMOVES_ARGUMENTS
    for (i = 0; i < slot_count; ++i) check_caller_removes_arguments(&slots[i]);
#endif

    /* An exported address becomes a typed pointer through a cast, as in any host. */
    entry_points.get_best_move = (get_best_move_fn)slots[0].address;
    entry_points.get_legal_moves = (get_legal_moves_fn)slots[1].address;
    entry_points.check_king_safety = (check_king_safety_fn)slots[2].address;
    entry_points.calc_can_drop = (calc_can_drop_fn)slots[3].address;
    entry_points.check_win_status = (check_win_status_fn)slots[4].address;
    check_answer_table(&entry_points);
  }
  printf("%d passed, %d failed\n", passes, failures);
  return failures;
}

# shellcheck shell=bash
# Sourced by scripts/test-windows: lets 32-bit x86 Linux programs (Wine's
# 32-bit loader) run on a kernel that refuses them, by a binfmt_misc entry
# that hands them to qemu-i386-static. The entry is the caller's to remove
# (remove_wine32_qemu_entry, from an EXIT trap).

binfmt_dir=/proc/sys/fs/binfmt_misc
wine32_qemu_entry="shougi-ai-wine32-$$"
binfmt_mounted_here=0

# The 32-bit loader answers --version when this machine can run it.
wine32_loader_runs() {
  /usr/lib/wine/wine --version >/dev/null 2>&1
}

register_wine32_qemu_entry() {
  [ -e "${binfmt_dir}/${wine32_qemu_entry}" ] && return 0
  if [ ! -e "${binfmt_dir}/register" ]; then
    mount -t binfmt_misc binfmt_misc "${binfmt_dir}" || {
      echo "cannot mount binfmt_misc (needs root): 32-bit programs cannot run here" >&2
      return 1
    }
    binfmt_mounted_here=1
  fi
  # 32-bit little-endian x86 ELF executables and shared objects. F: the
  # kernel opens qemu now, so the entry works in any mount namespace.
  local magic='\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00'
  local mask='\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff'
  printf '%s' ":${wine32_qemu_entry}:M::${magic}:${mask}:$(command -v qemu-i386-static):F" \
    >"${binfmt_dir}/register"
  # qemu's guest address space then ends just above Wine's 2 GiB user space;
  # without it Wine's start-up reservation takes qemu about a minute per
  # process.
  export QEMU_RESERVED_VA=0x82000000
  echo "32-bit programs run through qemu-i386 (binfmt_misc entry ${wine32_qemu_entry})"
  wine32_loader_runs || { echo "Wine's 32-bit loader does not run even through qemu-i386" >&2; return 1; }
}

remove_wine32_qemu_entry() {
  if [ -e "${binfmt_dir}/${wine32_qemu_entry}" ]; then
    echo -1 >"${binfmt_dir}/${wine32_qemu_entry}"
  fi
  if [ "${binfmt_mounted_here}" = 1 ]; then
    umount "${binfmt_dir}" || true
  fi
}

# shellcheck shell=bash
# Sourced by scripts/serve-web and web/test: makes dist/web hold the page.

# build_web_page ROOT: a checkout without dist/web gets the whole build
# (the .wasm, the package and the page, by scripts/build-js); otherwise the
# page's own files are copied again from web/, so edits there show at once.
build_web_page() {
  local root="$1"
  if [[ ! -f "$root/dist/web/index.html" ]]; then
    "$root/scripts/build-js"
  else
    node "$root/web/build.mjs" "$root/dist/web"
  fi
}

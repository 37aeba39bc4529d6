# shellcheck shell=bash
# Sourced by the scripts that run Windows programs: the Wine loader for the build's word size
# (the file wine-arch the build writes), a prefix inside the build tree, the Chinese locale
# (code page 936) and no crash dialog.
LANCHE_ROOT=${LANCHE_ROOT:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}
LANCHE_BUILD_DIR=${LANCHE_BUILD_DIR:-$LANCHE_ROOT/build/win64}
if [ "$(cat "$LANCHE_BUILD_DIR/wine-arch" 2>/dev/null)" = win32 ]; then
  export WINEARCH=win32 WINELOADER=/usr/lib/wine/wine
else
  export WINEARCH=win64 WINELOADER=/usr/lib/wine/wine64
fi
export WINEPREFIX=${WINEPREFIX:-$LANCHE_BUILD_DIR/wineprefix}
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
export LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8
wine_cmd() { "$WINELOADER" "$@"; }

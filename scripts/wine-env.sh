# Sourced by the scripts that run Windows programs: the 64-bit Wine loader, a prefix inside
# the build tree, the Chinese locale (code page 936) and no crash dialog.
LANCHE_ROOT=${LANCHE_ROOT:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}
LANCHE_BUILD_DIR=${LANCHE_BUILD_DIR:-$LANCHE_ROOT/build/win64}
export WINELOADER=/usr/lib/wine/wine64
export WINEPREFIX=${WINEPREFIX:-$LANCHE_BUILD_DIR/wineprefix}
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
export LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8
wine_cmd() { "$WINELOADER" "$@"; }

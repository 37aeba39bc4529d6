#!/usr/bin/env bash
# Prepares the Wine prefix of a build tree once: wineboot, no crash dialog, a CJK font for UI texts.
set -euo pipefail
# shellcheck source=scripts/wine-env.sh
source "$(dirname "$0")/wine-env.sh"
stamp="$WINEPREFIX/.lanche-ready"
[ -f "$stamp" ] && exit 0
mkdir -p "$WINEPREFIX"
echo "wine-prefix: creating $WINEPREFIX"
wine_cmd wineboot --init >/dev/null 2>&1 || true
/usr/lib/wine/wineserver -w || true
wine_cmd reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
for f in 'MS Shell Dlg' 'MS Shell Dlg 2' 'Tahoma' 'SimSun' 'NSimSun' '宋体' 'Microsoft YaHei' '微软雅黑'; do
  wine_cmd reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "$f" /t REG_SZ /d 'WenQuanYi Micro Hei' /f >/dev/null 2>&1
done
/usr/lib/wine/wineserver -w || true
touch "$stamp"

#!/bin/sh
# Runs a Windows program under Wine in the build's own prefix (TS_WINEPREFIX), with the program folder's DLLs
# (TS_WINE_DLL_FOLDER) on its path. TS_WINE_FRESH=1 makes the prefix anew first. Wine's own dialogs (the Mono
# and Gecko installers) are switched off, and so is its debug output.
set -eu
wine=/usr/lib/wine/wine64
if [ ! -x "$wine" ]; then
    echo "runwine.sh: $wine is missing (Debian's wine64 package)" >&2
    exit 1
fi
export WINEPREFIX="$TS_WINEPREFIX"
# The caller's desktop may name a Linux platform plug-in of Qt.
unset QT_QPA_PLATFORM
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export WINEPATH="Z:$TS_WINE_DLL_FOLDER"
export QT_PLUGIN_PATH="Z:$TS_WINE_DLL_FOLDER"
if [ "${TS_WINE_FRESH:-0}" = 1 ]; then
    WINESERVER=/usr/lib/wine/wineserver
    [ -d "$WINEPREFIX" ] && { "$WINESERVER" -k 2>/dev/null || true; rm -rf "$WINEPREFIX"; }
fi
"$wine" "$@"
status=$?
exit $status

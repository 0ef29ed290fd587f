#!/usr/bin/env bash
# Installs what is missing, builds the browser version of the game and serves it, printing the
# address to open. Ctrl+C stops the server.
#   scripts/web.sh            on this computer only (http://127.0.0.1:8080/)
#   scripts/web.sh --lan      also to other devices on the local network, so that a phone on
#                             the same network can play (offline play and installing to the
#                             home screen need localhost or HTTPS, so over the network the
#                             game plays while the phone is connected)
#   scripts/web.sh --port N   on another port
set -euo pipefail
cd "$(dirname "$0")/.."
host=127.0.0.1
port=8080
usage() {
  echo "usage: $0 [--lan] [--port N]" >&2
  exit 2
}
while [ $# -gt 0 ]; do
  case "$1" in
    --lan) host=0.0.0.0 ;;
    --port) [ $# -ge 2 ] || usage; port=$2; shift ;;
    *) usage ;;
  esac
  shift
done

source scripts/lib.sh
build=${TICKROW_WEB_BUILD_DIR:-build-web}
build_web web "$build" -- site

if [ "$host" = 0.0.0.0 ]; then
  # Plain HTTP from another device is no secure context: the game plays, but is neither kept
  # for offline play nor installed.
  for address in $(hostname -I 2>/dev/null); do
    case "$address" in *:*) ;; *) echo "From a phone on the local network: http://$address:$port/" ;; esac
  done
fi
echo "On this computer, open the game at the address below (Ctrl+C stops the server):"
exec python3 tools/serve_site.py "$build/site" --host "$host" --port "$port"

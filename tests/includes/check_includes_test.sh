#!/usr/bin/env bash
# tools/check_includes on small trees of one file: each case is the file, the line it includes,
# and what the check says of it (nothing: the include is in order).
set -uo pipefail
check=$(cd "$(dirname "$0")/../.." && pwd)/tools/check_includes
cases=(
  'platform/tween/tween_engine.h|#include "platform/core/math.h"|'
  'game/mixing/pour_drag.cpp|#include "platform/tween/tween_engine.h"|'
  'platform/backend/sdl/window.cpp|#include <SDL.h>|'
  'platform/prefs/sqlite_prefs.cpp|#include <sqlite3.h>|'
  'app/main.cpp|#include "platform/backend/sdl/sdl_app.h"|'
  'platform/core/component.h|#include "platform/tween/owned_tweens.h"|platform/core/component.h:1: platform/core includes platform/tween/owned_tweens.h: platform/tween is above it'
  'platform/core/world.cpp|#include "platform/backend/sdl/sdl_audio.h"|platform/core/world.cpp:1: platform/core includes platform/backend/sdl/sdl_audio.h: platform/backend/sdl is above it'
  'platform/runtime/runtime.cpp|  #  include "platform/backend/headless/headless_audio.h"|platform/runtime/runtime.cpp:1: platform/runtime includes platform/backend/headless/headless_audio.h: platform/backend/headless is above it'
  'platform/ui/image.h|#include "platform/physics/box_collider.h"|platform/ui/image.h:1: platform/ui includes platform/physics/box_collider.h: platform/physics is beside it, not below'
  'platform/backend/web/web_audio.cpp|#include "platform/backend/sdl/sdl_audio.h"|platform/backend/web/web_audio.cpp:1: platform/backend/web includes platform/backend/sdl/sdl_audio.h: platform/backend/sdl is beside it, not below'
  'platform/scene/scene_loader.cpp|#include "game/game_types.h"|platform/scene/scene_loader.cpp:1: platform/scene includes game/game_types.h: game is above it'
  'game/ui/ui_manager.cpp|#include "platform/backend/sdl/sdl_paths.h"|game/ui/ui_manager.cpp:1: game includes platform/backend/sdl/sdl_paths.h: platform/backend/sdl is beside it, not below'
  'game/ui/ui_manager.cpp|#include <SDL.h>|game/ui/ui_manager.cpp:1: game includes the library header <SDL.h>, which only platform/backend/*, app include'
  'game/flow/splash.cpp|#include <SDL2/SDL_timer.h>|game/flow/splash.cpp:1: game includes the library header <SDL2/SDL_timer.h>, which only platform/backend/*, app include'
  'game/flow/game_manager.cpp|#include <sqlite3.h>|game/flow/game_manager.cpp:1: game includes the library header <sqlite3.h>, which only platform/backend/*, platform/prefs, app include'
  'platform/ui/image.cpp|#include <librsvg/rsvg.h>|platform/ui/image.cpp:1: platform/ui includes the library header <librsvg/rsvg.h>, which only platform/backend/*, app include'
  'platform/render/batch.h|#include "platform/core/math.h"|platform/render/batch.h:1: platform/render is not in the module order (tools/check_includes)'
)
failed=0
for c in "${cases[@]}"; do
  IFS='|' read -r file line expected <<<"$c"
  tree=$(mktemp -d)
  mkdir -p "$tree/$(dirname "$file")"
  printf '%s\n' "$line" >"$tree/$file"
  said=$("$check" "$tree" 2>&1 | head -n 1)
  "$check" "$tree" >/dev/null 2>&1
  code=$?
  rm -rf "$tree"
  want_code=1
  [ -z "$expected" ] && want_code=0
  if [ "$said" != "$expected" ] || [ "$code" -ne "$want_code" ]; then
    echo "$file with '$line': exit $code, said '$said'; wanted exit $want_code, '$expected'"
    failed=1
  fi
done
exit $failed

#!/usr/bin/env bash
# Kills the quest driver at random moments and starts it again on the store it left behind:
# every store must reopen to a game that loads and resumes, and the resumed driver plays a
# stage on it with every save checked by its round trip.
#
#   kill-and-resume.sh QUESTDRIVER [ROUNDS]
set -u
driver=$1
rounds=${2:-8}
dir=$(mktemp -d "${TMPDIR:-/tmp}/velloran-kills-XXXXXX")
trap 'rm -rf "$dir"' EXIT
# The moments are drawn from a fixed sequence; where in the game each lands depends on the
# machine's speed, which is the point.
RANDOM=12
for ((round = 1; round <= rounds; round++)); do
  "$driver" --data-dir "$dir" --stages 100000 --seed "$round" --quiet >"$dir/killed.log" 2>&1 &
  pid=$!
  ms=$((150 + RANDOM % 1350))
  sleep "$((ms / 1000)).$(printf '%03d' $((ms % 1000)))"
  if ! kill -KILL "$pid" 2>/dev/null; then
    # It ended before the kill: then it must have ended well.
    if ! wait "$pid"; then
      echo "round $round: the driver failed before it was killed:"
      cat "$dir/killed.log"
      exit 1
    fi
  fi
  wait "$pid" 2>/dev/null
  if ! timeout 300 "$driver" --data-dir "$dir" --stages 1 --seed "$round" --quiet >"$dir/resumed.log" 2>&1; then
    echo "round $round: killed after ${ms} ms, the driver could not go on from its store:"
    cat "$dir/resumed.log"
    exit 1
  fi
  echo "round $round: killed after ${ms} ms, resumed: $(grep -c 'resuming a stage in play' "$dir/resumed.log") stage in play"
done
echo "$rounds kills, every store resumed"

# Sourced by the build scripts. `timed NAME COMMAND...` runs COMMAND, prints how long it took as
# "time: NAME  N s" and returns its status; with STAGE_TIMES naming a file, the line is also
# added there, so .ci/run can list every stage with the total at its end.
timed() {
  local name=$1 start=$SECONDS status=0
  shift
  "$@" || status=$?
  local line
  line=$(printf '%-14s %5d s' "$name" $((SECONDS - start)))
  [ $status -eq 0 ] || line+="  (failed)"
  echo "time: $line"
  if [ -n "${STAGE_TIMES:-}" ]; then echo "$line" >>"$STAGE_TIMES"; fi
  return $status
}

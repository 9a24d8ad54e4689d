# Sourced by the match scripts: copies the shared match runner into a work folder outside the
# repository and installs its one npm dependency there (once per work folder).
#   prepare_runner WORK_FOLDER REPOSITORY   -> the runner is WORK_FOLDER/tools/match.mjs
# The runner comes from $VGACHESS_SHARED/tools, by default the shared folder beside the repository.
prepare_runner() {
  shared=${VGACHESS_SHARED:-$2/../shared}
  mkdir -p "$1"
  if [ ! -d "$1/tools/node_modules" ]; then
    rm -rf "$1/tools"
    cp -r "$shared/tools" "$1/tools"
    chmod -R u+w "$1/tools"
    (cd "$1/tools" && npm install --no-audit --no-fund --loglevel=error)
  fi
}

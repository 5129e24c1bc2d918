# Sourced by the scripts: how many jobs a build or a test run may start at
# once. JOBS sets it, for a shared machine; the default is every core.
JOBS="${JOBS:-$(nproc)}"
if ! [[ "$JOBS" =~ ^[1-9][0-9]*$ ]]; then
    echo "JOBS must be a whole number of at least 1, not \"$JOBS\"" >&2
    exit 2
fi
export JOBS

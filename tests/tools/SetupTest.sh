#!/usr/bin/env bash
# Checks tools/setup with stand-ins for dpkg-query, id, apt-get and cmake on the PATH: which
# packages it asks for, what it does as root and as a user, and what it runs afterwards.
# Usage: SetupTest.sh <project root>
set -euo pipefail

root=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"

# dpkg-query reports every package installed except those named in $FAKE_MISSING.
cat > "$work/bin/dpkg-query" <<'FAKE'
#!/usr/bin/env bash
package=${!#}
for missing in $FAKE_MISSING; do
    if [ "$missing" = "$package" ]; then
        echo "dpkg-query: no packages found matching $package" >&2
        exit 1
    fi
done
printf 'install ok installed'
FAKE
# id -u answers $FAKE_UID; apt-get and cmake only record how they were called.
cat > "$work/bin/id" <<'FAKE'
#!/usr/bin/env bash
echo "$FAKE_UID"
FAKE
for command in apt-get cmake; do
    printf '#!/usr/bin/env bash\necho "%s $*" >> "$CALLS"\n' "$command" > "$work/bin/$command"
done
chmod +x "$work/bin/"*

failures=0
fail() {
    echo "FAILED: $*" >&2
    failures=$((failures + 1))
}

# Runs tools/setup with the arguments; sets $status, $output (stdout and stderr) and $calls.
run_setup() {
    : > "$work/calls"
    status=0
    output=$(PATH="$work/bin:$PATH" CALLS="$work/calls" "$root/tools/setup" "$@" 2>&1) || status=$?
    calls=$(cat "$work/calls")
}

expect_status() {
    [ "$status" -eq "$1" ] || fail "$case: exit status $status, expected $1; output:"$'\n'"$output"
}
expect_output() {
    grep -qF -- "$1" <<< "$output" || fail "$case: no '$1' in the output:"$'\n'"$output"
}
expect_calls() {
    [ "$calls" = "$1" ] || fail "$case: ran"$'\n'"$calls"$'\n'"expected"$'\n'"$1"
}

case="everything installed, as a user"
FAKE_MISSING="" FAKE_UID=1000 run_setup test
expect_status 0
expect_calls "cmake --workflow --preset test"

case="missing packages, as a user"
FAKE_MISSING="libosmesa6-dev libgtest-dev" FAKE_UID=1000 run_setup test
expect_status 1
expect_output "sudo apt-get install libosmesa6-dev libgtest-dev"
expect_calls ""

case="missing packages, as root"
FAKE_MISSING="libstb-dev libedit-dev" FAKE_UID=0 run_setup demo
expect_status 0
expect_calls "apt-get update
apt-get install -y --no-install-recommends libstb-dev libedit-dev
cmake --workflow --preset demo"

case="the demo needs no test framework"
FAKE_MISSING="libgtest-dev libgmock-dev libbenchmark-dev clang libpng-dev" FAKE_UID=1000 \
    run_setup demo
expect_status 1
expect_output "sudo apt-get install libpng-dev"
grep -q "gtest\|gmock\|benchmark\|clang" <<< "$output" && fail "$case: asks for a test package"

case="dry run"
FAKE_MISSING="clang make" FAKE_UID=0 run_setup --dry-run test
expect_status 0
expect_output "Would install: make clang"
expect_output "Would run: cmake --workflow --preset test"
expect_calls ""

for arguments in "" "demo test" "build" "--force demo"; do
    case="arguments '$arguments'"
    # shellcheck disable=SC2086
    FAKE_MISSING="" FAKE_UID=0 run_setup $arguments
    expect_status 2
    expect_output "Usage: tools/setup [--dry-run] demo|test"
    expect_calls ""
done

[ "$failures" -eq 0 ] && echo "tools/setup: all cases passed"
exit "$failures"

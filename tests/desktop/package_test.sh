#!/usr/bin/env bash
# The Debian package builds and lintian finds no error or warning in it: a
# maintainer with an address, a changelog, a copyright file, manual pages;
# its version is the changelog's and what the programs say (--version).
#
# usage: package_test.sh BUILD_DIR
# Exits 77 (skipped) when cpack's Debian tools or lintian are missing.
set -uo pipefail
build=$(realpath "$1")
for tool in cpack dpkg-deb lintian; do
    command -v "$tool" >/dev/null 2>&1 || { echo "SKIP: $tool is not installed (Debian: lintian, dpkg-dev)"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; echo "FAIL: cpack"; exit 1; }
deb=$(ls "$work"/glance_*.deb)
# The listing read whole first: grep -q stops at its match, and dpkg-deb
# writing into the closed pipe would fail the pipeline.
dpkg-deb -c "$deb" >"$work/contents" || { echo "FAIL: dpkg-deb -c"; exit 1; }
for page in glance glance-headless glance-launch glance-progress; do
    grep -q "usr/share/man/man1/$page.1.gz" "$work/contents" || { echo "FAIL: no manual page for $page"; exit 1; }
done
# One version: the package's, its changelog's and what the programs say.
version=$(dpkg-deb -f "$deb" Version)
dpkg-deb -x "$deb" "$work/root" || { echo "FAIL: dpkg-deb -x"; exit 1; }
logged=$(gzip -dc "$work/root/usr/share/doc/glance/changelog.gz" | sed -n '1s/^glance (\([^)]*\)).*/\1/p')
[ "$logged" = "$version" ] || { echo "FAIL: the changelog's version $logged is not the package's $version"; exit 1; }
for program in glance glance-headless glance-launch; do
    said=$("$build/$program" --version 2>&1)
    [ "$said" = "$program $version" ] || { echo "FAIL: $program --version says '$said', the package is $version"; exit 1; }
done
# lintian advises against running as root (as CI does) on standard error.
if ! lintian --fail-on error,warning "$deb" 2>/dev/null | tee "$work/lintian.log"; then
    echo "FAIL: lintian"
    exit 1
fi
grep -q '^[EW]:' "$work/lintian.log" && { echo "FAIL: lintian"; exit 1; }
echo "ok: $(basename "$deb") passes lintian"

#!/usr/bin/env bash
# Signing: a build given a certificate (a throw-away one, made here) signs the program, the
# installer and the uninstaller the installer writes, and osslsigncode verifies each signature
# against that certificate; the files of a build given none carry no signature.
#   signed.sh SOURCE BUILD_TYPE UNSIGNED_EXE UNSIGNED_SETUP
set -euo pipefail
source "$(dirname "$0")/common.sh"
source "$(dirname "$0")/rebuild.sh"
source_dir=$1 type=$2 unsigned_exe=$3 unsigned_setup=$4

check_begin signed
check_display

for file in "$unsigned_exe" "$unsigned_setup"; do
    if osslsigncode verify -in "$file" >"$WORK/unsigned.log" 2>&1; then
        fail "$(basename "$file") of the build without a certificate is signed"
    fi
    grep -q 'No signature found' "$WORK/unsigned.log" || fail "osslsigncode reads $(basename "$file") so: $(cat "$WORK/unsigned.log")"
done
echo "without a certificate: $(basename "$unsigned_exe") and $(basename "$unsigned_setup") carry no signature"

openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=Kubocvet throw-away test signer" \
    -addext extendedKeyUsage=codeSigning -keyout "$WORK/key.pem" -out "$WORK/cert.pem" >/dev/null 2>&1 \
    || fail "openssl made no certificate"
build=$WORK/build
rebuild "$source_dir" "$build" "$type" -DKUBOCVET_SIGN_CERT="$WORK/cert.pem" -DKUBOCVET_SIGN_KEY="$WORK/key.pem" \
    || fail "the signed build failed"
setup=$(ls "$build"/kubocvet-*-setup.exe)

# The uninstaller exists only as the installer writes it: a silent install for the user.
wine "$setup" /S /CurrentUser || fail "the signed installer ended with exit code $?"
uninstaller=$(find "$WINEPREFIX/drive_c/users" -path '*/Programs/*/uninstall.exe' | head -n 1)
[ -n "$uninstaller" ] || fail "the signed installer wrote no uninstaller"

for file in "$build/kubocvet.exe" "$setup" "$uninstaller"; do
    osslsigncode verify -CAfile "$WORK/cert.pem" -in "$file" >"$WORK/verify.log" 2>&1 \
        || fail "osslsigncode does not verify $(basename "$file"): $(cat "$WORK/verify.log")"
    grep -q 'Signature verification: ok' "$WORK/verify.log" || fail "no verified signature in $(basename "$file")"
    echo "$(basename "$file"): $(grep -m1 -o 'Subject: .*' "$WORK/verify.log"), $(grep -m1 'Signature verification' "$WORK/verify.log")"
done
# The portable archive carries the signed program.
unzip -p "$(ls "$build"/kubocvet-*-portable.zip)" '*/kubocvet.exe' | cmp -s - "$build/kubocvet.exe" \
    || fail "the portable archive's program is not the signed one"

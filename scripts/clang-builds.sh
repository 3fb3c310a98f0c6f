# Shared by scripts/fuzz and scripts/check-sanitizers (sourced, not run): installs
# clang and its sanitizer and fuzzer runtimes when missing, and configures the clang
# build directories. Both scripts use the same AddressSanitizer build, so a fuzz run
# after the sanitizer check compiles nothing new.

# Debian 12: clang is clang 14; libclang-rt-14-dev holds the ASan, UBSan, TSan and
# libFuzzer runtimes (the compiler only recommends it).
zel_clang_packages=(clang libclang-rt-14-dev cmake make pkg-config qt6-base-dev qt6-serialport-dev qt6-charts-dev libqt6opengl6-dev
                    qt6-translations-l10n qt6-l10n-tools libqt6sql6-sqlite libqt6sql6-psql postgresql poppler-utils
                    libgtest-dev libgmock-dev fonts-dejavu-core fonts-dejavu-extra)

zel_install_missing() {
    local missing=() p
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}" >&2
    if [ "$(id -u)" -ne 0 ]; then
        echo "Missing packages and not root: run as root or install them: ${missing[*]}" >&2
        return 1
    fi
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
}

# zel_configure DIR SANITIZERS [EXTRA CMAKE ARGS...]
zel_configure() {
    local dir="$1" sanitize="$2"
    shift 2
    local launcher=()
    if command -v ccache >/dev/null; then
        launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    fi
    # -O1 and line tables only: the reports keep file and line, and these builds, made
    # afresh on every CI run, compile in far less time than with full debug information.
    CC=clang CXX=clang++ cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" \
        "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -gline-tables-only -DNDEBUG" \
        "-DCMAKE_CXX_FLAGS=-fsanitize=$sanitize -fno-sanitize-recover=all -fno-omit-frame-pointer" "$@" >&2
}

# AddressSanitizer + UndefinedBehaviorSanitizer, with the libFuzzer executables.
zel_asan_dir=build-asan
zel_configure_asan() { zel_configure "$zel_asan_dir" address,undefined -DZEL_FUZZ=ON; }

zel_tsan_dir=build-tsan
zel_configure_tsan() { zel_configure "$zel_tsan_dir" thread; }

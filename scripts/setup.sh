# Installs the packages the build and the tests need when they are missing (Debian).
# Sourced by run.sh, test.sh and bench.sh.
tsm_packages=(cmake ninja-build g++ ccache pkg-config qt6-base-dev qt6-base-dev-tools libgl-dev
              libgtest-dev libgmock-dev libbenchmark-dev fonts-liberation locales xvfb xauth
              xdg-utils qt6-image-formats-plugins qt6-translations-l10n clang-format)
tsm_missing=()
for p in "${tsm_packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || tsm_missing+=("$p")
done
if [ ${#tsm_missing[@]} -gt 0 ]; then
    echo "Installing: ${tsm_missing[*]}"
    sudo_cmd=""
    [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
    $sudo_cmd apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq "${tsm_missing[@]}" >/dev/null
fi
# The tests also run under a German locale.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
    sudo_cmd=""
    [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
    $sudo_cmd sed -i 's/^# *de_DE.UTF-8 UTF-8/de_DE.UTF-8 UTF-8/' /etc/locale.gen
    grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' | $sudo_cmd tee -a /etc/locale.gen >/dev/null
    $sudo_cmd locale-gen >/dev/null
fi

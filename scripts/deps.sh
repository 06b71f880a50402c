# Installs the Debian packages the project needs, only when one is missing.
# Sourced by the run and test scripts; uses sudo unless already root.
brivano_install_deps() {
    # qt6-charts-dev draws the details window's chart; its Debian package misses the OpenGL
    # module that its CMake files ask for. poppler-utils reads the saved PDF back in the tests.
    # libzip-dev and libexpat1-dev read workforce spreadsheets (the zip package and its XML),
    # libxlsxwriter-dev writes the workbooks; libx11-dev builds the start-up benchmark's
    # harness, which watches for the first map; locales holds the sources the tests compile a
    # German locale from where none is installed.
    local needed=(cmake g++ make qt6-base-dev qt6-translations-l10n qt6-charts-dev
        libqt6opengl6-dev libgtest-dev libbenchmark-dev man-db desktop-file-utils appstream
        dpkg-dev file poppler-utils libzip-dev libexpat1-dev libxlsxwriter-dev libx11-dev locales
        "$@")
    local missing=()
    for pkg in "${needed[@]}"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" ||
            missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
}

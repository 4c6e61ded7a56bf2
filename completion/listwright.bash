# Bash completion for listwright: source files, the KEY=VALUE options and
# their values, PRINTER= from the scheduler's destinations.

_listwright() {
    # Options hold "=", which bash splits words at: take the text before the
    # cursor up to the last space as the word being completed.
    local line=${COMP_LINE:0:COMP_POINT}
    local word=${line##*[[:space:]]}
    COMPREPLY=()

    if [[ $word == *=* ]]; then
        local key=${word%%=*} value=${word#*=}
        # Bash completes only what follows the "=", its own word boundary.
        case ${key^^} in
            COLORMODE)
                COMPREPLY=($(compgen -W "IDE IDEONWHITE BLACKONWHITE" -- "$value")) ;;
            PAGEBREAKS | REQUESTER)
                COMPREPLY=($(compgen -W "0 1" -- "$value")) ;;
            OUTPUT)
                local IFS=$'\n'
                COMPREPLY=($(compgen -f -- "$value")) ;;
            PRINTER)
                local IFS=$'\n'
                COMPREPLY=($(compgen -W "$(lpstat -e 2>/dev/null)" -- "$value")) ;;
        esac
        return 0
    fi

    local options="COLORMODE= CURSOR= MAGNIFICATION= MARGINS= PAGEBREAKS= REQUESTER= SELECTION= OUTPUT= PRINTER="
    COMPREPLY=($(compgen -W "$options --help --version" -- "$word"))
    compopt -o nospace 2>/dev/null || true
    local IFS=$'\n' entry quoted
    for entry in $(compgen -f -- "$word"); do
        printf -v quoted '%q' "$entry"
        if [[ -d $entry ]]; then
            COMPREPLY+=("$quoted/")
        elif [[ $entry == *.pb || $entry == *.pbi || $entry == *.pbf || $entry == *.pbp ]]; then
            COMPREPLY+=("$quoted ")
        fi
    done
    # A whole option keyword takes no space after it; anything else does.
    local i
    for i in "${!COMPREPLY[@]}"; do
        case ${COMPREPLY[i]} in
            *= | */ | *" ") ;;
            *) COMPREPLY[i]+=" " ;;
        esac
    done
}
complete -F _listwright listwright

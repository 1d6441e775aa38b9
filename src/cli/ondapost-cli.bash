# bash completion for ondapost-cli: commands, options, and the names of the directory and the
# groups (asked of "ondapost-cli complete", which reads them without taking the data's lock).

_ondapost_cli_names() {
    local IFS=$'\n'
    compgen -W "$(ondapost-cli complete "$1" 2>/dev/null)" -- "$2"
}

_ondapost_cli() {
    local cur prev command action
    cur=${COMP_WORDS[COMP_CWORD]}
    prev=${COMP_WORDS[COMP_CWORD - 1]}
    command=${COMP_WORDS[1]}
    action=${COMP_WORDS[2]}
    local common="--yes --quiet --help --version"

    if [ "$COMP_CWORD" -eq 1 ]; then
        COMPREPLY=($(compgen -W "send journal refresh account directory groups --help --version" -- "$cur"))
        return
    fi
    case $command in
        send)
            case $prev in
                --to)
                    # The last name after the last comma.
                    local head=${cur%,*} last=${cur##*,}
                    [ "$head" = "$cur" ] && head="" || head="$head,"
                    local IFS=$'\n' name
                    COMPREPLY=()
                    for name in $(_ondapost_cli_names to "$last"); do
                        COMPREPLY+=("$head$name")
                    done
                    return
                    ;;
                --file)
                    COMPREPLY=($(compgen -f -- "$cur"))
                    return
                    ;;
                --text | --deferred) return ;;
            esac
            COMPREPLY=($(compgen -W "--to --text --file --deferred --flash --confidential --notify-email --signature - $common" -- "$cur"))
            ;;
        journal)
            case $prev in
                --format)
                    COMPREPLY=($(compgen -W "table csv json" -- "$cur"))
                    return
                    ;;
                --since) return ;;
            esac
            COMPREPLY=($(compgen -W "--pending --since --format $common" -- "$cur"))
            ;;
        refresh) COMPREPLY=($(compgen -W "$common" -- "$cur")) ;;
        account)
            if [ "$COMP_CWORD" -eq 2 ]; then
                COMPREPLY=($(compgen -W "show" -- "$cur"))
            else
                COMPREPLY=($(compgen -W "$common" -- "$cur"))
            fi
            ;;
        directory)
            if [ "$COMP_CWORD" -eq 2 ]; then
                COMPREPLY=($(compgen -W "list add remove import export" -- "$cur"))
                return
            fi
            case $action in
                list) COMPREPLY=($(compgen -W "--names $common" -- "$cur")) ;;
                add)
                    case $prev in --last-name | --first-name | --mobile | --email | --fax) return ;; esac
                    COMPREPLY=($(compgen -W "--last-name --first-name --mobile --email --fax $common" -- "$cur"))
                    ;;
                import | export)
                    case $prev in
                        --format) COMPREPLY=($(compgen -W "vcard csv" -- "$cur")) ;;
                        *)
                            if [[ $cur == -* ]]; then
                                local options="--format $common"
                                [ "$action" = import ] && options="--dry-run $options"
                                COMPREPLY=($(compgen -W "$options" -- "$cur"))
                            else
                                COMPREPLY=($(compgen -f -- "$cur"))
                            fi
                            ;;
                    esac
                    ;;
                remove)
                    if [ "$COMP_CWORD" -eq 3 ]; then
                        local IFS=$'\n'
                        COMPREPLY=($(_ondapost_cli_names directory "$cur"))
                    else
                        COMPREPLY=($(compgen -W "$common" -- "$cur"))
                    fi
                    ;;
            esac
            ;;
        groups)
            if [ "$COMP_CWORD" -eq 2 ]; then
                COMPREPLY=($(compgen -W "list show add remove" -- "$cur"))
                return
            fi
            case $action in
                show | remove)
                    if [ "$COMP_CWORD" -eq 3 ]; then
                        local IFS=$'\n'
                        COMPREPLY=($(_ondapost_cli_names groups "$cur"))
                    else
                        COMPREPLY=($(compgen -W "$common" -- "$cur"))
                    fi
                    ;;
                add)
                    if [ "$prev" = "--members" ]; then
                        local head=${cur%,*} last=${cur##*,}
                        [ "$head" = "$cur" ] && head="" || head="$head,"
                        local IFS=$'\n' name
                        COMPREPLY=()
                        for name in $(_ondapost_cli_names directory "$last"); do
                            COMPREPLY+=("$head$name")
                        done
                    elif [ "$COMP_CWORD" -gt 3 ]; then
                        COMPREPLY=($(compgen -W "--members $common" -- "$cur"))
                    fi
                    ;;
                *) COMPREPLY=($(compgen -W "$common" -- "$cur")) ;;
            esac
            ;;
    esac
}
complete -o nosort -F _ondapost_cli ondapost-cli

#!/bin/sh
# settings-changed.sh BEFORE AFTER KEY...: the settings file AFTER differs
# from BEFORE in the values of exactly the keys given (each setting is three
# lines: its key, its value, an empty line), and in nothing else.
before=$1 after=$2
shift 2
changed=$(awk 'NR == FNR { if (FNR % 3 == 1) k = $0; else if (FNR % 3 == 2) old[k] = $0; next }
               FNR % 3 == 1 { k = $0; keys[k] = 1; next }
               FNR % 3 == 2 { if (!(k in old) || old[k] != $0) print k; delete old[k] }
               END { for (k in old) print k }' "$before" "$after" | sort | tr '\n' ' ')
wanted=$(printf '%s\n' "$@" | sort | tr '\n' ' ')
[ "$changed" = "$wanted" ] && [ "$(wc -l < "$before")" = "$(wc -l < "$after")" ] && exit 0
echo "settings-changed: changed [$changed], expected [$wanted]" >&2
diff "$before" "$after" >&2
exit 1

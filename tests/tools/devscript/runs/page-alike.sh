#!/bin/sh
# page-alike.sh ROOT FRAMES PAGE: within 10 seconds the newest panel frame
# breaks its text into the lines of the page saved in PAGE (by page-save.sh),
# line for line of the same height, width and ink (page-lines.py): two
# books that must look alike page alike. Only the area above row 730 is
# compared: the bar the reading window shows at its foot while it counts
# pages (from row 734) comes and goes at its own pace.
root=$1 frames=$2 page=$3
end=$(($(date +%s) + 10))
until sh "$(dirname "$0")/page-save.sh" "$root" "$frames" "$root/alike-page.png" 0,0 600x800 &&
    python3 "$(dirname "$0")/page-lines.py" "$root/alike-page.png" "$page" 580x730 2>"$root/alike.out"; do
    if [ "$(date +%s)" -ge "$end" ]; then
        cat "$root/alike.out" >&2
        echo "page-alike.sh: the page differs from $page" >&2
        exit 1
    fi
    sleep 0.2
done

#!/bin/sh
# pipe-picture.sh ROOT: puts an HTML book on the simulated card's Books
# folder whose one picture is a named pipe, as a card's script or a copy
# from a computer could leave it. Made at run time: a repository keeps no
# pipes.
set -eu
books="$1/sim/card/Books"
printf '<html><body><p>Before the picture.</p><img src="aa-pipe.png"/><p>After the picture.</p></body></html>\n' \
    >"$books/aa-pipe.html"
mkfifo "$books/aa-pipe.png"

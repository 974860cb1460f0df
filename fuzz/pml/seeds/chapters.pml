\x\BChapter One\B\x
It was a \Bbright\B morning in the \ilittle\i caf\a233, and the \a147regulars\a148 were already there.

Ned ordered cr\a232me br\a251l\a233e \a151 twice \a151 and paid 3\a189 coins.\Sp1\Sp\v a note to the typesetter \v

See \q="#second"the second chapter\q for what came after.
\p
\x\BChapter Two\B\x
\Q="second"The picture below shows the room.

\m="room.png"

Nobody said a word about the \B\imissing\i\B spoon, nor about the c:\\kitchen door.\Fn="door"*\Fn
\p
\x\BChapter Three\B\x
In the end\Fn="end"2\Fn Zo\a235 left through the back door, and the story ends here\U2026

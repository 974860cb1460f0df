#!/bin/sh
# Makes the pages read against pandoc and the plain text pandoc reads from
# each (pandoc -f html -t plain --wrap=none); the tests compare words.
#   garden.html   UTF-8: headings of three levels, paragraphs, bold and
#                 italic, bulleted, numbered and nested lists, named,
#                 decimal and hexadecimal entities, a comment and a script
#   letter.html   windows-1251, declared by a meta tag: Cyrillic text,
#                 a heading, a list and entities
#   styled.html   ISO-8859-1, declared by http-equiv: inline style
#                 attributes, a style sheet, spans, a block quote, a
#                 definition list, line breaks and a link
#   NAME.txt      pandoc's plain text of NAME.html, read as UTF-8 (iconv
#                 turns the non-UTF-8 pages to UTF-8 for pandoc only)
# Run from anywhere; needs pandoc and iconv.
set -eu
cd "$(dirname "$0")"

cat >garden.html <<'EOF'
<!DOCTYPE html>
<html>
<head>
<meta charset="utf-8">
<title>The Walled Garden</title>
<script>document.write("<p>never shown</p>");</script>
</head>
<body>
<!-- the gardener's notes, <b>not</b> shown -->
<h1>The Walled Garden</h1>
<p>Behind the old house lay a garden with <b>four</b> walls &amp; a single
<i>green</i> door. Nobody had opened it for twenty&#45;one years.</p>
<h2>Spring</h2>
<p>In March the snowdrops came first, then the crocus &ndash; yellow, white
and violet &#x2014; and after them the daffodils by the pond.</p>
<ul>
<li>prune the roses</li>
<li>sow the peas &lt;early&gt;</li>
<li>mend the <em>gate</em>
  <ul>
  <li>new hinges</li>
  <li>a coat of paint</li>
  </ul>
</li>
</ul>
<h3>The pond</h3>
<ol>
<li>clear the weed</li>
<li>check the pump</li>
<li>let in the fish</li>
</ol>
<p>&ldquo;A garden is never finished,&rdquo; said the old gardener, &copy; 1921,
and he smiled, naïve, at the caf&eacute; sign across the road.</p>
</body>
</html>
EOF

printf '%s\n' \
    '<html><head>' \
    '<meta http-equiv="Content-Type" content="text/html; charset=windows-1251">' \
    '<title>Письмо</title></head><body>' \
    '<h1>Письмо из деревни</h1>' \
    '<p>Дорогой друг! Пишу тебе из деревни, где снег лежит до самых окон.</p>' \
    '<p>Утром мы топим печь, а вечером читаем книги &laquo;вслух&raquo; &mdash; по очереди.</p>' \
    '<ul><li>хлеб</li><li>молоко</li><li>дрова</li></ul>' \
    '<p>Твой <b>старый</b> друг, 1 января.</p>' \
    '</body></html>' | iconv -f UTF-8 -t WINDOWS-1251 >letter.html

printf '%s\n' \
    '<html><head>' \
    '<meta http-equiv="Content-Type" content="text/html; charset=iso-8859-1">' \
    '<title>Les saisons</title>' \
    '<style type="text/css">p.note { font-style: italic; } .hidden-not { color: gray; }</style>' \
    '</head><body>' \
    '<h2 style="text-align: center">Les saisons</h2>' \
    '<p style="text-indent: 2em; margin-top: 1em">Au printemps, la rivière déborde et les prés deviennent des lacs.</p>' \
    '<p class="note">En été, on dîne dehors sous le tilleul.</p>' \
    '<p>L&apos;automne est <span style="font-weight: bold">doré</span> et <span style="font-style: italic">calme</span>.</p>' \
    '<blockquote><p>L&rsquo;hiver, tout se tait.</p></blockquote>' \
    '<dl><dt>Neige</dt><dd>blanche et froide</dd><dt>Pluie</dt><dd>grise et douce</dd></dl>' \
    '<p>Première ligne<br>deuxième ligne<br/>troisième ligne.</p>' \
    '<p>Voir <a href="saisons2.html">la suite</a> à la page suivante.</p>' \
    '</body></html>' | iconv -f UTF-8 -t ISO-8859-1 >styled.html

for f in garden letter styled; do
    charset=UTF-8
    case $f in
    letter) charset=WINDOWS-1251 ;;
    styled) charset=ISO-8859-1 ;;
    esac
    iconv -f "$charset" -t UTF-8 "$f.html" | pandoc -f html -t plain --wrap=none -o "$f.txt"
done

"""A writer of Mobipocket's Huffman-and-dictionary compression (HUFF/CDIC,
compression type 17480), laid out as Mobipocket writers lay it out:

- the text records hold Huffman codes, most significant bit first, each
  naming a phrase of the dictionary; the codes are canonical, the longest
  ones numerically lowest, so that a code of length L is read as the L
  bits whose value lies in that length's range;
- the HUFF record: "HUFF", its header length (24), the offsets of its two
  tables (big-endian, written at 8 and again at 16), the cache table (256
  little-endian words, one for each first byte of a code: bits 0-4 the code
  length, bit 7 set when that length is final, bits 8-31 then the length's
  largest code plus the dictionary index of that code) and the code-range
  table (32 little-endian pairs, one for each length: its smallest code,
  and its largest code plus that code's dictionary index);
- the CDIC records: "CDIC", header length 16, the number of phrases in all,
  the number of index bits that pick a phrase inside one record, then the
  record's phrase offsets (big-endian, from byte 16) and its phrases, each
  a big-endian word (bit 15 set: the bytes that follow are text; clear:
  they are codes of their own, of other phrases) and its bytes.

Standard library only. Imported by lanterns/generate.py.
"""
import heapq
import re
import struct

# A phrase is a word and the blank after it, a tag, or one byte.
_TOKEN = re.compile(rb"[A-Za-z\x80-\xff]+ ?|<[^<>]{1,40}>|.", re.DOTALL)


def _tokens(piece):
    return _TOKEN.findall(piece)


def _code_lengths(counts):
    """Huffman code lengths of the symbols (0..n-1) by their counts."""
    heap = [(count, [symbol]) for symbol, count in enumerate(counts)]
    heapq.heapify(heap)
    lengths = [0] * len(counts)
    while len(heap) > 1:
        a_count, a = heapq.heappop(heap)
        b_count, b = heapq.heappop(heap)
        for symbol in a + b:
            lengths[symbol] += 1
        heapq.heappush(heap, (a_count + b_count, a + b))
    return lengths


class Code:
    """Canonical codes of the given lengths: for each length from the
    longest down, its codes are consecutive from where the longer ones end
    (halved), so that every longer code reads lower than every shorter
    one. Dictionary indices run from the shortest codes to the longest,
    and within a length from its largest code down."""

    def __init__(self, lengths):
        self.longest = max(lengths)
        assert 8 <= self.longest <= 32, "a code of a padding's bits would be read"
        by_length = {}
        for symbol, length in enumerate(lengths):
            by_length.setdefault(length, []).append(symbol)
        self.codes = [None] * len(lengths)  # symbol: (value, length)
        self.ranges = {}  # length: (smallest, largest)
        code = 0
        for length in range(self.longest, 0, -1):
            symbols = by_length.get(length, [])
            for offset, symbol in enumerate(symbols):
                self.codes[symbol] = (code + offset, length)
            if symbols:
                self.ranges[length] = (code, code + len(symbols) - 1)
            code += len(symbols)
            assert code % 2 == 0 or length == 1
            code //= 2
        assert code == 1, "the lengths make no complete code"
        self.index = [None] * len(lengths)
        self.top = {}  # length: largest code plus its dictionary index
        first = 0
        for length in sorted(self.ranges):
            smallest, largest = self.ranges[length]
            self.top[length] = first + largest
            for symbol in by_length[length]:
                value = self.codes[symbol][0]
                self.index[symbol] = self.top[length] - value
            first += largest - smallest + 1

    def cache_table(self):
        words = []
        for byte in range(256):
            word = None
            for length in sorted(self.ranges):
                if length > 8:
                    break
                smallest, largest = self.ranges[length]
                if smallest <= byte >> (8 - length) <= largest:
                    word = length | 0x80 | self.top[length] << 8
                    break
            if word is None:
                # A longer code: its length is searched from 9 up.
                word = 9
            words.append(word)
        return struct.pack("<256I", *words)

    def range_table(self):
        words = []
        for length in range(1, 33):
            if length in self.ranges:
                words += [self.ranges[length][0], self.top[length]]
            else:
                # No code of this length: no value reaches its smallest.
                words += [min(1 << length, 0xFFFFFFFF), 0]
        return struct.pack("<64I", *words)


def _bits_to_bytes(bits):
    """Codes given as (value, length), packed most significant bit first and
    ended with zero bits to a whole byte."""
    out = bytearray()
    acc, count = 0, 0
    for value, length in bits:
        acc = acc << length | value
        count += length
        while count >= 8:
            count -= 8
            out.append(acc >> count & 0xFF)
        acc &= (1 << count) - 1
    if count:
        out.append(acc << (8 - count) & 0xFF)
    return bytes(out)


def compress(pieces, entry_bits=8, pairs=40):
    """The pieces of a book's text (one a text record, each compressed on
    its own) as (the records' bytes, the HUFF and CDIC records). The most
    frequent pairs of neighbouring phrases become phrases of their own,
    held in the dictionary as the codes of their two parts."""
    tokenized = [_tokens(piece) for piece in pieces]
    pair_counts = {}
    for tokens in tokenized:
        for a, b in zip(tokens, tokens[1:]):
            pair_counts[(a, b)] = pair_counts.get((a, b), 0) + 1
    chosen = sorted((p for p, n in pair_counts.items() if n >= 3),
                    key=lambda p: (-pair_counts[p], p))[:pairs]
    chosen_set = set(chosen)
    streams = []
    for tokens in tokenized:
        stream, i = [], 0
        while i < len(tokens):
            if i + 1 < len(tokens) and (tokens[i], tokens[i + 1]) in chosen_set:
                stream.append(("pair", tokens[i], tokens[i + 1]))
                i += 2
            else:
                stream.append(("text", tokens[i]))
                i += 1
        streams.append(stream)
    symbols, number = [], {}

    def symbol(key):
        if key not in number:
            number[key] = len(symbols)
            symbols.append(key)
        return number[key]

    counts = {}
    for stream in streams:
        for key in stream:
            counts[symbol(key)] = counts.get(symbol(key), 0) + 1
    for a, b in chosen:
        if ("pair", a, b) in number:
            for part in (("text", a), ("text", b)):
                counts[symbol(part)] = counts.get(symbol(part), 0) + 1
    code = Code(_code_lengths([counts.get(s, 1) for s in range(len(symbols))]))

    records = [_bits_to_bytes(code.codes[number[key]] for key in stream) for stream in streams]
    phrases = [None] * len(symbols)
    for key, s in number.items():
        if key[0] == "text":
            phrases[code.index[s]] = struct.pack(">H", 0x8000 | len(key[1])) + key[1]
        else:
            body = _bits_to_bytes([code.codes[number[("text", key[1])]],
                                   code.codes[number[("text", key[2])]]])
            phrases[code.index[s]] = struct.pack(">H", len(body)) + body
    huff = (b"HUFF" + struct.pack(">IIIII", 24, 24, 24 + 1024, 24, 24 + 1024)[:20]
            + code.cache_table() + code.range_table())
    cdics = []
    per_record = 1 << entry_bits
    for first in range(0, len(phrases), per_record):
        mine = phrases[first:first + per_record]
        offsets, body = b"", b""
        for phrase in mine:
            offsets += struct.pack(">H", 2 * len(mine) + len(body))
            body += phrase
        cdics.append(b"CDIC" + struct.pack(">III", 16, len(phrases), entry_bits) + offsets + body)
    return records, [huff] + cdics


def decompress(record, tables):
    """Only to check the writer before a book is written: the codes of one
    record read back through the tables as a reader reads them."""
    huff, cdics = tables[0], tables[1:]
    cache_at, range_at = struct.unpack_from(">II", huff, 16)
    cache = struct.unpack_from("<256I", huff, cache_at)
    ranges = struct.unpack_from("<64I", huff, range_at)
    entry_bits = struct.unpack_from(">I", cdics[0], 12)[0]
    out = bytearray()

    def unpack(data):
        bits = int.from_bytes(data, "big") << 32
        total = 8 * len(data)
        at = 0
        while at < total:
            window = bits >> (8 * len(data) + 32 - at - 32) & 0xFFFFFFFF
            word = cache[window >> 24]
            length = word & 0x1F
            value = window >> (32 - length)
            if word & 0x80:
                top = word >> 8
            else:
                while ranges[2 * (length - 1)] > value:
                    length += 1
                    value = window >> (32 - length)
                top = ranges[2 * length - 1]
            if at + length > total:
                return
            at += length
            index = top - value
            cdic = cdics[index >> entry_bits]
            where = 16 + struct.unpack_from(">H", cdic, 16 + 2 * (index & ((1 << entry_bits) - 1)))[0]
            head = struct.unpack_from(">H", cdic, where)[0]
            phrase = cdic[where + 2:where + 2 + (head & 0x7FFF)]
            if head & 0x8000:
                out.extend(phrase)
            else:
                unpack(phrase)

    unpack(record)
    return bytes(out)

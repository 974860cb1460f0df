/*
 * Strips the HZ shifts with a small state machine and gathers the rest as EUC-CN, which the inner
 * GB2312 converter appends to the output. The state and the lead byte outlive a call of convert,
 * so a shift or a pair may be cut between two pieces. After the last piece, flush writes out what
 * is still pending, while reset drops it.
 */
#include "HzEncodingConverter.h"

HzEncodingConverter::HzEncodingConverter() : myGb2312("GB2312") {}

void HzEncodingConverter::convert(std::string &dst, const char *start, const char *end) {
    if (start == nullptr || end <= start) {
        return;
    }
    // The shifts are taken out here; what is left is EUC-CN, which the
    // GB2312 converter reads (ASCII as it is).
    std::string euc;
    euc.reserve(end - start);
    // The text gathered so far has to be converted first, or U+FFFD would come out ahead of
    // characters that precede it.
    const auto replace = [&]() {
        if (!euc.empty()) {
            myGb2312.convert(dst, euc.data(), euc.data() + euc.size());
            euc.clear();
        }
        dst.append(ReplacementCharacter);
    };
    for (const char *p = start; p < end; ++p) {
        const unsigned char byte = static_cast<unsigned char>(*p);
        // A byte that ends a broken pair is read again in the GB2312 part.
        bool again = true;
        // A byte takes at most three passes: a line end after "~" in the GB2312 part makes the
        // tilde a lead byte, then breaks that pair, then ends the part.
        while (again) {
            again = false;
            switch (myState) {
            case State::Ascii:
                if (byte == '~') {
                    myState = State::AsciiTilde;
                } else {
                    euc.push_back(static_cast<char>(byte));
                }
                break;
            case State::AsciiTilde:
                // Set first, since only "{" leads elsewhere; a tilde before a line end therefore
                // vanishes together with it.
                myState = State::Ascii;
                if (byte == '{') {
                    myState = State::Gb;
                } else if (byte == '~') {
                    euc.push_back('~');
                } else if (byte != '\n') {
                    // Not a shift: the tilde stands for itself.
                    euc.push_back('~');
                    euc.push_back(static_cast<char>(byte));
                }
                break;
            case State::Gb:
                if (byte == '~') {
                    myState = State::GbTilde;
                } else if (byte == '\n' || byte == '\r') {
                    // The line end itself is kept in the output.
                    myState = State::Ascii;
                    euc.push_back(static_cast<char>(byte));
                } else if (byte >= 0x21 && byte <= 0x7E) {
                    myLead = byte;
                    myState = State::GbLead;
                } else {
                    replace();
                }
                break;
            case State::GbTilde:
                if (byte == '}') {
                    myState = State::Ascii;
                } else {
                    // "~" is also the lead byte of some characters.
                    myLead = '~';
                    myState = State::GbLead;
                    again = true;
                }
                break;
            case State::GbLead:
                myState = State::Gb;
                if (byte >= 0x21 && byte <= 0x7E) {
                    // The bytes 3A 3A become BA BA, the EUC-CN form of U+6C49.
                    euc.push_back(static_cast<char>(myLead | 0x80));
                    euc.push_back(static_cast<char>(byte | 0x80));
                } else {
                    // Only the lead byte is given up, for one U+FFFD; the current byte may still
                    // be a line end or a tilde that matters to the state.
                    replace();
                    again = true;
                }
                break;
            }
        }
    }
    if (!euc.empty()) {
        myGb2312.convert(dst, euc.data(), euc.data() + euc.size());
    }
}

void HzEncodingConverter::reset() {
    myState = State::Ascii;
    myLead = 0;
    myGb2312.reset();
}

bool HzEncodingConverter::fillTable(int *) {
    return false;
}

void HzEncodingConverter::flush(std::string &dst) {
    // The inner converter goes first, because what it holds stands before the pending tilde or
    // lead byte in the text.
    myGb2312.flush(dst);
    if (myState == State::AsciiTilde) {
        dst.push_back('~');
    } else if (myState == State::GbLead) {
        dst.append(ReplacementCharacter);
    }
    myState = State::Ascii;
    myLead = 0;
}

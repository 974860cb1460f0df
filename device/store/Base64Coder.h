#ifndef BASE64CODER_H
#define BASE64CODER_H

#include <QString>

#include <cstdio>

// The store's base64 stream coder (RFC 4648 alphabet, '=' padding). The
// decoder skips every byte outside the alphabet, so CR LF wrapped text,
// padding or none, decodes alike; the encoder writes lines of lineSize
// characters ended by CR LF.
//
// Results: 0 done, 2 a file could not be opened or created, 3 a read or
// write error or a failed close of the output. A partly written output is
// left in place.

// Decodes the base64 text file into the target file (lines of 72); prints
// the result's message when it is not 0.
int decodeBase64File(const QString &source, const QString &target);
// Mode 'e' encodes, any other decodes; a null path is standard input or
// output.
int base64File(int mode, const char *inPath, const char *outPath, int lineSize);
void base64EncodeStream(FILE *in, FILE *out, int lineSize);
void base64DecodeStream(FILE *in, FILE *out);
void base64EncodeQuantum(const unsigned char in[3], unsigned char out[4], int len);
void base64DecodeQuantum(const unsigned char in[4], unsigned char out[3]);
const char *base64Message(int code);

#endif // BASE64CODER_H

#ifndef KXLOCALECODEC_H
#define KXLOCALECODEC_H

#include <QTextCodec>

// The toolkit's locale codec for kxtool-layout, the toolkit's own UTF-8
// codec behind it. The toolkit looks its locale codec up through ICU's
// converter aliases as the application is made, to turn the program's name
// into text: reading those tables takes three quarters of a megabyte of
// ICU's data and code into every start (a twenty-fifth of what the layout
// of a short book holds), for ASCII that needs none of them. This codec
// turns ASCII itself, as UTF-8 turns it, and hands everything else, and
// every conversion that carries a state, to the codec the toolkit would
// have chosen, looked up when first needed.
class KxLocaleCodec : public QTextCodec {
public:
    // Makes it the locale codec where ICU names UTF-8 as the locale's
    // converter, as it does in any locale when it is built for UTF-8
    // alone; elsewhere the toolkit chooses as it always did. Before the
    // application is made, once.
    static void install();

    QByteArray name() const override;
    int mibEnum() const override;

protected:
    QString convertToUnicode(const char *in, int length, ConverterState *state) const override;
    QByteArray convertFromUnicode(const QChar *in, int length,
                                  ConverterState *state) const override;

private:
    KxLocaleCodec() = default;
    // The toolkit's UTF-8 codec, looked up on the first call.
    static QTextCodec *utf8();
};

#endif // KXLOCALECODEC_H

#ifndef KXOPENFILEDIALOG_H
#define KXOPENFILEDIALOG_H

class KXFile;

// A toolkit's own dialog for choosing a file to open.
class KXOpenFileDialog {
public:
    // Decides which files the dialog offers.
    class Filter {
    public:
        virtual ~Filter() = default;
        virtual bool accepts(const KXFile &candidate) const = 0;
    };

    virtual ~KXOpenFileDialog() = default;
    virtual void run() = 0;
};

#endif // KXOPENFILEDIALOG_H

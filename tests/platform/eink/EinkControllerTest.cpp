/*
 * Drives the controller library through a simulated controller and compares the requests it logs,
 * the panel pixels and the printed errors with exact expectations. Calls go through the single
 * bs_chip instance to whichever transport is installed, so the fixture installs its own simulator
 * before each test and the shared one afterwards. The image tests write small PGM and PTM files,
 * read them back, and load one into the controller. Some tests swap in another transport to see
 * how set-up and failed requests behave.
 */
#include "EinkTestSupport.h"

#include "EinkFramebufferTransport.h"
#include "bs_diag.h"
#include "pgm_image.h"
#include "ptm.h"

#include <QFile>

#include <functional>

namespace {

// The controller library against a simulated controller of its own.
class EinkControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        bs_chip::instance().setTransport(&sim);
        // The first set_fd after a new transport sends set-up requests, so the logs are cleared
        // after it and each test starts with an empty list.
        bs_chip::instance().set_fd(0);
        sim.clearLogs();
    }
    // The simulator is a member and dies with the fixture, while the chip instance lives on and
    // must not keep a pointer to it.
    void TearDown() override { bs_chip::instance().setTransport(simulator()); }

    static QString path(const char *name) {
        return QString::fromStdString(einkTestRoot()) + "/" + name;
    }
    // The ASSERT macros need a function returning void. A failure here leaves only this helper,
    // and the calling test goes on.
    static void writeFile(const QString &name, const QByteArray &bytes) {
        QFile f(name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    // A file that cannot be opened reads as empty, so a comparison with expected content fails
    // rather than crashes.
    static QByteArray readFile(const QString &name) {
        QFile f(name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    EinkSimulator sim;
};

TEST_F(EinkControllerTest, EachWrapperSendsItsCommandAndWords) {
    // Expected words are 16-bit hex. A 32-bit value is sent low word first, so 0x12345678 becomes
    // 5678 1234. Rotation keeps two bits and moves them up by eight, so 7 gives 0300. Commands
    // that start a data transfer are followed by a write of 0 to register 0x154, and both requests
    // must appear in that order. The "rd" and "wr" entries are direct register requests, unlike
    // "cmd 11", which writes a register by command.
    struct Case {
        const char *name;
        std::function<void()> call;
        QStringList expected;
    } cases[] = {
        {"init_cmd_set", [] { bs_cmd_init_cmd_set(1, 2, 3); }, {"cmd 00 0001 0002 0003"}},
        {"init_pll_stby", [] { bs_cmd_init_pll_stby(4, 5, 6); }, {"cmd 01 0004 0005 0006"}},
        {"run_sys", [] { bs_cmd_run_sys(); }, {"cmd 02"}},
        {"stby", [] { bs_cmd_stby(); }, {"cmd 04"}},
        {"slp", [] { bs_cmd_slp(); }, {"cmd 05"}},
        {"init_sys_run", [] { bs_cmd_init_sys_run(); }, {"cmd 06"}},
        {"init_sys_stby", [] { bs_cmd_init_sys_stby(); }, {"cmd 07"}},
        {"init_sdram", [] { bs_cmd_init_sdram(1, 2, 3, 4); }, {"cmd 08 0001 0002 0003 0004"}},
        {"init_dspe_cfg",
         [] { bs_cmd_init_dspe_cfg(600, 800, 1, 2, 3); },
         {"cmd 09 0258 0320 0001 0002 0003"}},
        {"init_dspe_tmg",
         [] { bs_cmd_init_dspe_tmg(1, 2, 3, 4, 5); },
         {"cmd 0a 0001 0002 0003 0004 0005"}},
        {"init_rotmode", [] { bs_cmd_init_rotmode(1); }, {"cmd 0b 0100"}},
        {"init_rotmode masked", [] { bs_cmd_init_rotmode(7); }, {"cmd 0b 0300"}},
        {"wr_reg cut to 16 bits", [] { bs_cmd_wr_reg(0x12345, 0x1FFFF); }, {"cmd 11 2345 ffff"}},
        {"rd_sfm", [] { bs_cmd_rd_sfm(); }, {"cmd 12"}},
        {"wr_sfm", [] { bs_cmd_wr_sfm(0x1AB); }, {"cmd 13 00ab"}},
        {"end_sfm", [] { bs_cmd_end_sfm(); }, {"cmd 14"}},
        {"bst_rd_sdr",
         [] { bs_cmd_bst_rd_sdr(0x12345678, 0x9ABCDEF0); },
         {"cmd 1c 5678 1234 def0 9abc", "cmd 11 0154 0000"}},
        {"bst_wr_sdr",
         [] { bs_cmd_bst_wr_sdr(0x00010002, 0x00030004); },
         {"cmd 1d 0002 0001 0004 0003", "cmd 11 0154 0000"}},
        {"bst_end_sdr", [] { bs_cmd_bst_end_sdr(); }, {"cmd 1e"}},
        {"ld_img", [] { bs_cmd_ld_img(3); }, {"cmd 20 0030", "cmd 11 0154 0000"}},
        {"ld_img_area",
         [] { bs_cmd_ld_img_area(3, 0, 0, 600, 800); },
         {"cmd 22 0030 0000 0000 0258 0320", "cmd 11 0154 0000"}},
        {"ld_img_end", [] { bs_cmd_ld_img_end(); }, {"cmd 23"}},
        {"wait_dspe_trg", [] { bs_cmd_wait_dspe_trg(); }, {"cmd 28"}},
        {"wait_dspe_frend", [] { bs_cmd_wait_dspe_frend(); }, {"cmd 29"}},
        {"rd_wfm_info", [] { bs_cmd_rd_wfm_info(0x00886644); }, {"cmd 30 6644 0088"}},
        {"upd_init", [] { bs_cmd_upd_init(); }, {"cmd 32"}},
        {"upd_full word masked", [] { bs_cmd_upd_full(0x12, 0x15, 3); }, {"cmd 33 4250"}},
        {"upd_full_area",
         [] { bs_cmd_upd_full_area(2, 0, 0, 1, 2, 3, 4); },
         {"cmd 34 0200 0001 0002 0003 0004"}},
        {"upd_part", [] { bs_cmd_upd_part(3, 1, 0); }, {"cmd 35 0310"}},
        {"upd_part_area",
         [] { bs_cmd_upd_part_area(2, 0, 1, 0, 0, 600, 800); },
         {"cmd 36 4200 0000 0000 0258 0320"}},
        {"upd_gdrv_clr", [] { bs_cmd_upd_gdrv_clr(); }, {"cmd 37"}},
        {"disp_full_area",
         [] { disp_full_area(2, 0, 0, 0, 600, 800); },
         {"cmd 34 0200 0000 0000 0258 0320"}},
        {"disp_part_area",
         [] { disp_part_area(2, 0, 10, 20, 30, 40); },
         {"cmd 36 0200 000a 0014 001e 0028"}},
        {"rd_reg", [] { rd_reg(0x338); }, {"rd 0338"}},
        {"wr_reg", [] { wr_reg(0x330, 5); }, {"wr 0330 0005"}},
        {"rd_irq is not wired", [] { EXPECT_EQ(bs_cmd_rd_irq(), 0xDEADBEEFu); }, {}},
    };
    for (const Case &c : cases) {
        // Without this, the requests of earlier cases would pile up in the list being compared.
        sim.clearLogs();
        c.call();
        EXPECT_EQ(sim.requestLines(), c.expected) << c.name;
    }
    // The init_dspe_cfg case above left these behind: the call records the panel size as well as
    // sending it.
    EXPECT_EQ(bs_diag.hsize, 600);
    EXPECT_EQ(bs_diag.vsize, 800);
    // The first two values keep four bits and the third keeps one: 2 shifted by 8, 5 shifted by 4
    // and 1 shifted by 14 add up to 0x4250.
    EXPECT_EQ(bs_update_word(0x12, 0x15, 3), 0x4250);
}

TEST_F(EinkControllerTest, SetUpRunsOnceForEachController) {
    EinkSimulator fresh;
    bs_chip::instance().setTransport(&fresh);
    // All low bits are set beforehand so that the set-up's change shows: it reads 0xFF, clears bit
    // 7 and writes back 0x7F, leaving the other bits alone.
    bs_chip::instance().write_reg(0x330, 0xFF);
    fresh.clearLogs();
    EXPECT_EQ(bs_chip::instance().set_fd(7), 7);
    EXPECT_EQ(fresh.requestLines(), QStringList({"cmd 0b 0100", "rd 0330", "cmd 11 0330 007f"}));
    EXPECT_EQ(bs_chip::instance().fd(), 7);
    fresh.clearLogs();
    // Neither the same descriptor nor a new one repeats the set-up; only a new transport does. The
    // new number is still stored.
    bs_chip::instance().set_fd(7);
    bs_chip::instance().set_fd(8);
    EXPECT_TRUE(fresh.requestLines().isEmpty());
    EXPECT_EQ(bs_chip::instance().fd(), 8);
}

TEST_F(EinkControllerTest, FailedRegisterReadIsNotWrittenBack) {
    // A controller that answers no request at all.
    class DeadTransport : public EinkTransport {
    public:
        int descriptor() const override { return 3; }
        int request(int, unsigned long request, void *) override {
            requests << request;
            return -1;
        }
        QList<unsigned long> requests;
    } dead;
    bs_chip::instance().setTransport(&dead);
    MessageCapture messages;
    bs_chip::instance().set_fd(3);
    // These are the rotation command and the register read. Normal set-up would go on with command
    // 0x11 to write the register, and its absence shows that a failed read is not used as a value.
    EXPECT_EQ(dead.requests, QList<unsigned long>({0x450B, 0x4540}));
    EXPECT_TRUE(messages.contains("IOCTL error -1 (ioctlcode:450b)"));
}

TEST_F(EinkControllerTest, BadCommandCodeSendsNothing) {
    MessageCapture messages;
    // A command code has to fit in one byte, and a list of seven words is refused too. Both return
    // -1 before anything reaches the transport.
    EXPECT_EQ(bs_chip::instance().ioctlcommand(0x100, {1}), -1);
    EXPECT_EQ(bs_chip::instance().ioctlcommand(0x22, {1, 2, 3, 4, 5, 6, 7}), -1);
    EXPECT_TRUE(sim.requestLines().isEmpty());
    EXPECT_TRUE(messages.contains("(cmdcode & 0xFFFFFF00) == 0"));
}

TEST_F(EinkControllerTest, FailingCommandPrintsItsRequestNumber) {
    sim.setFailingCommand(0x23);
    MessageCapture messages;
    EXPECT_NE(bs_cmd_ld_img_end(), 0);
    // The request number is the command code with 0x45 in the byte above it, so command 0x23 is
    // reported as 4523.
    EXPECT_TRUE(messages.contains("IOCTL error -1 (ioctlcode:4523)"));
}

TEST_F(EinkControllerTest, ImageTransferFillsTheAreaAndNothingElse) {
    const uint8_t pixels[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    // The area is 4 by 2, which sets the limit for the transfer at 8 bytes.
    bs_cmd_ld_img_area(3, 10, 20, 4, 2);
    // More than the area holds is refused whole.
    EXPECT_NE(bs_chip::instance().mem_burst_write(9, pixels), 0);
    // This succeeds only because the refused write used up none of the area.
    EXPECT_EQ(bs_chip::instance().mem_burst_write(8, pixels), 0);
    bs_cmd_ld_img_end();
    // The panel is checked only after this update, which is what brings the loaded pixels onto it.
    disp_part_area(2, 0, 10, 20, 4, 2);
    for (int i = 0; i < 8; ++i) {
        // Pixels fill the area row by row: index 5 lands at column 11 of row 21 and holds 6.
        EXPECT_EQ(sim.panel().constScanLine(20 + i / 4)[10 + i % 4], pixels[i]);
    }
    // The pixel just below the area and the one just right of it keep their 0xFF.
    EXPECT_EQ(sim.panel().constScanLine(22)[10], 0xFF);
    EXPECT_EQ(sim.panel().constScanLine(20)[14], 0xFF);
    ASSERT_EQ(sim.updates().size(), 1);
    EXPECT_EQ(sim.updates().first().toString(),
              QStringLiteral("part 10,20 4x2 mode 2 lut 0 bytes 8"));

    // No image load, no transfer; an area off the panel is no load.
    EXPECT_NE(bs_chip::instance().mem_burst_write(1, pixels), 0);
    // Starting at column 598 with a width of 4 would reach 602 on a panel 600 wide. The refused
    // load must also leave no area open, hence the write tried after it.
    EXPECT_NE(bs_cmd_ld_img_area(3, 598, 0, 4, 2), 0);
    EXPECT_NE(bs_chip::instance().mem_burst_write(1, pixels), 0);
    EXPECT_NE(bs_cmd_upd_part_area(2, 0, 0, 598, 0, 4, 2), 0);
}

TEST_F(EinkControllerTest, RegisterWaitsEndWhenTheBitClearsOrTimeRunsOut) {
    sim.setBusyReads(2);
    EXPECT_EQ(clear_gate_driver(), 0);
    EXPECT_EQ(sim.requestLines(),
              QStringList({"cmd 37", "rd 0338", "rd 0338", "rd 0338", "rd 0338"}));
    // A count of -1 keeps the bit busy for good, so only the limit of 30 can end the wait.
    sim.setBusyReads(-1);
    bs_cmd_upd_gdrv_clr();
    EXPECT_EQ(wait_reg_bit(0x338, 0, 0, 30), -1);
}

TEST_F(EinkControllerTest, WaveformInformationComesFromItsRegisters) {
    bs_chip &chip = bs_chip::instance();
    // Every byte differs so that swapped halves would show. In the first three registers each byte
    // is a field of its own: 0x0203 gives 3 from the low byte and 2 from the high one. The last
    // two form one number, with 0x35E as the upper half, which gives 0x10009.
    chip.write_reg(0x354, 0x0203);
    chip.write_reg(0x356, 0x0405);
    chip.write_reg(0x358, 0x0607);
    chip.write_reg(0x35C, 0x0009);
    chip.write_reg(0x35E, 0x0001);
    bs_cmd_get_wfm_info();
    EXPECT_EQ(bs_diag.fvsn, 3);
    EXPECT_EQ(bs_diag.luts, 2);
    EXPECT_EQ(bs_diag.mc, 5);
    EXPECT_EQ(bs_diag.trc, 4);
    EXPECT_EQ(bs_diag.eb, 7);
    EXPECT_EQ(bs_diag.sb, 6);
    EXPECT_EQ(bs_diag.wmta, 0x10009);
    set_reg330_bit7(1);
    EXPECT_EQ(get_reg330_bit7(), 1);
    set_reg330_bit7(0);
    EXPECT_EQ(get_reg330_bit7(), 0);
}

TEST_F(EinkControllerTest, PgmWriterWritesOneBytePixelsAsP5) {
    pgm_image image;
    image.set_size(3, 2);
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(image.set(i, uint8_t(10 * i)));
    }
    // Six pixels have indexes 0 to 5. Reading past them gives -1, which no byte value can be.
    EXPECT_EQ(image.get(6), -1);
    const QString file = path("out.pgm");
    ASSERT_TRUE(image.write_file(file.toLocal8Bit().constData()));
    // The lengths are given because the first pixel is a zero byte, which would otherwise end the
    // string at once. The second pixel, 10, is the newline character.
    EXPECT_EQ(readFile(file),
              QByteArray("P5\n3 2\n255\n", 11) + QByteArray("\0\n\x14\x1e\x28\x32", 6));
    pgm_image back;
    ASSERT_TRUE(back.read_file(file.toLocal8Bit().constData()));
    EXPECT_EQ(back.width(), 3);
    EXPECT_EQ(back.height(), 2);
    EXPECT_EQ(back.get(5), 50);
}

TEST_F(EinkControllerTest, PgmReaderFailsBadFilesCleanly) {
    // A P6 file is read with one byte per pixel here, so two bytes are enough for its 2 by 1
    // image. Zero width, an oversized image and missing pixels share one message, while a sign, a
    // letter or a 40-digit number fails earlier, as a bad header.
    struct Case {
        const char *name;
        QByteArray bytes;
        const char *message; // null: the file reads
    } cases[] = {
        {"comment", QByteArray("P5\n# by hand\n2 1\n255\n\x10\x20"), nullptr},
        {"older P6", QByteArray("P6 2 1 255 \x10\x20"), nullptr},
        {"magic", QByteArray("P3\n1 1\n255\n\x01"), "invalid ppm/pgm format (P3)"},
        {"max value", QByteArray("P5\n1 1\n100\n\x01"), "invalid max pixel value (100)"},
        {"short data", QByteArray("P5\n2 2\n255\n\x01\x02\x03"), "failed to read data"},
        {"huge", QByteArray("P5\n100000 100000\n255\n\x01"), "failed to read data"},
        {"zero width", QByteArray("P5\n0 1\n255\n\x01"), "failed to read data"},
        {"eof in header", QByteArray("P5\n2"), "unexpected EOF"},
        {"not a number", QByteArray("P5\nx 2\n255\n\x01\x02"), "invalid header"},
        {"negative", QByteArray("P5\n-1 2\n255\n\x01\x02"), "invalid header"},
        {"long token", QByteArray("P5\n") + QByteArray(40, '1') + " 1\n255\n", "invalid header"},
    };
    const QString file = path("in.pgm");
    for (const Case &c : cases) {
        writeFile(file, c.bytes);
        // A fresh capture for each case keeps an earlier message from satisfying a later check.
        MessageCapture messages;
        pgm_image image;
        const bool ok = image.read_file(file.toLocal8Bit().constData());
        EXPECT_EQ(ok, c.message == nullptr) << c.name;
        if (c.message != nullptr) {
            EXPECT_TRUE(messages.contains(c.message)) << c.name;
            // A failed read leaves no pixels at all, not a partly filled image.
            EXPECT_EQ(image.data(), nullptr) << c.name;
        } else {
            EXPECT_EQ(image.get(0), 0x10) << c.name;
            EXPECT_EQ(image.get(1), 0x20) << c.name;
        }
    }
    MessageCapture messages;
    pgm_image image;
    EXPECT_FALSE(image.read_file(path("missing.pgm").toLocal8Bit().constData()));
    EXPECT_TRUE(messages.contains("failed to open"));
}

TEST_F(EinkControllerTest, GreyImagesCapTheirTotalPixels) {
    // Each side is within bounds and the file is long enough to hold every
    // pixel: only the cap on the whole keeps a damaged header from making us
    // allocate an absurd buffer.
    struct Case {
        int width;
        int height;
        bool fits;
    } cases[] = {{4096, 4096, true}, {4097, 4096, false}, {8192, 2049, false}};
    const QString file = path("wide.pgm");
    for (const Case &c : cases) {
        const QByteArray header = QString("P5\n%1 %2\n255\n").arg(c.width).arg(c.height).toLatin1();
        writeFile(file, header);
        // Growing the file gives it the full pixel length without building 16 MB in memory, so a
        // refusal cannot come from short data.
        ASSERT_TRUE(QFile(file).resize(header.size() + qint64(c.width) * c.height));
        MessageCapture messages;
        pgm_image image;
        EXPECT_EQ(image.read_file(file.toLocal8Bit().constData()), c.fits) << c.width;
        EXPECT_EQ(image.data() != nullptr, c.fits) << c.width;
        EXPECT_EQ(messages.contains("failed to read data"), !c.fits) << c.width;

        pgm_image drawn;
        // An oversized set_size reports nothing itself. It shows in the next set, which fails
        // because there are no pixels to write to.
        drawn.set_size(c.width, c.height);
        EXPECT_EQ(drawn.set(0, 1), c.fits) << c.width;
        ptm text;
        text.set_size(c.width, c.height);
        EXPECT_EQ(text.set(0, 1), c.fits) << c.width;
    }
    // The test root is shared by the tests here, and this file is about 16 MB.
    QFile::remove(file);
}

TEST_F(EinkControllerTest, PtmBodySwitchesBetweenRunsAndLiterals) {
    const QString file = path("a.ptm");
    // The body starts in run mode, where a count comes before its value. An @ switches to single
    // values and the next @ switches back, so this reads as 1, 2 and then three times 5.
    writeFile(file, "PTM\n1 5\n255\n@ 0x01 0x02 @ 3 0x05\n");
    ptm image;
    ASSERT_TRUE(image.read_file(file.toLocal8Bit().constData()));
    const uint8_t expected[5] = {1, 2, 5, 5, 5};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(image.get(i), expected[i]);
    }
}

TEST_F(EinkControllerTest, PtmWriterOutputReadsBack) {
    ptm image;
    image.set_size(7, 6);
    // Runs, pairs and singles, more than a line of literals, and literal
    // bytes at the very end.
    for (int i = 0; i < 42; ++i) {
        // The 42 values are five 7s, the literals 5 to 24, a pair of 200s, eleven zeros and the
        // literals 38 to 41.
        const int v = i < 5 ? 7 : i < 25 ? i : i < 27 ? 200 : i < 38 ? 0 : i;
        ASSERT_TRUE(image.set(i, uint8_t(v)));
    }
    const QString file = path("b.ptm");
    ASSERT_TRUE(image.write_file(file.toLocal8Bit().constData()));
    const QByteArray text = readFile(file);
    // The number after # is a comment giving the pixels written so far: 5 after the first run, 42
    // at the closing @. The reader has to skip these comments for the round trip to work.
    EXPECT_TRUE(text.startsWith("PTM\n7 6\n255\n5 0x07\n@ # 5\n")) << text.constData();
    EXPECT_TRUE(text.endsWith("@ # 42\n# end of file\n")) << text.constData();
    ptm back;
    ASSERT_TRUE(back.read_file(file.toLocal8Bit().constData()));
    for (int i = 0; i < 42; ++i) {
        EXPECT_EQ(back.get(i), image.get(i)) << i;
    }
}

TEST_F(EinkControllerTest, PtmReaderFailsBadFilesCleanly) {
    // Totals must match exactly, and the body must end in run mode with no count waiting. "@ 1 2"
    // supplies both pixels and still fails because the closing @ is missing. A value of 0x100 does
    // not fit in a byte, and the huge size is refused from the header, before any data is looked
    // for.
    struct Case {
        const char *name;
        QByteArray bytes;
        const char *message;
    } cases[] = {
        {"magic", "PTX\n1 1\n255\n1 0x01\n", "invalid ppm/ptm format (PTX)"},
        {"max value", "PTM\n1 1\n15\n1 0x01\n", "invalid max pixel value (15)"},
        {"too many", "PTM\n1 2\n255\n3 0x01\n", "too many data"},
        {"too many literals", "PTM\n1 2\n255\n@ 1 2 3 @\n", "too many data"},
        {"ends in literal mode", "PTM\n1 2\n255\n@ 1 2\n", "invalid data structure"},
        {"count waiting", "PTM\n1 2\n255\n2\n", "invalid data structure"},
        {"too few", "PTM\n1 3\n255\n2 0x01\n", "data count error"},
        {"value too big", "PTM\n1 1\n255\n1 0x100\n", "invalid data structure"},
        {"huge", "PTM\n100000 100000\n255\n", "invalid width"},
        {"eof in header", "PTM\n1", "unexpected EOF"},
    };
    const QString file = path("c.ptm");
    for (const Case &c : cases) {
        writeFile(file, c.bytes);
        MessageCapture messages;
        ptm image;
        EXPECT_FALSE(image.read_file(file.toLocal8Bit().constData())) << c.name;
        EXPECT_TRUE(messages.contains(c.message))
            << c.name << ": " << qPrintable(messages.messages().join('|'));
        EXPECT_EQ(image.data(), nullptr) << c.name;
    }
}

TEST_F(EinkControllerTest, PgmLoadsIntoTheControllerAtItsArea) {
    pgm_image image;
    image.set_size(4, 6);
    for (int i = 0; i < 24; ++i) {
        // The largest value is 23 times 9, or 207, so no pixel wraps around in a byte.
        image.set(i, uint8_t(i * 9));
    }
    const QString file = path("tall.pgm");
    ASSERT_TRUE(image.write_file(file.toLocal8Bit().constData()));
    EXPECT_EQ(load_pgm_area(3, 8, 16, file.toLocal8Bit().constData()), 0);
    // For this 4 by 6 image, rotation 3 is sent before the area is opened. The area words are x 8,
    // y 16, width 4 and height 6 in hex, and all 24 pixels go in one write before the load is
    // ended.
    EXPECT_EQ(sim.requestLines(), QStringList({"cmd 0b 0300", "cmd 22 0030 0008 0010 0004 0006",
                                               "cmd 11 0154 0000", "mem-write 24", "cmd 23"}));
    // This is the last pixel, index 23, at column 3 and row 5 of the area.
    EXPECT_EQ(sim.imageMemory().constScanLine(16 + 5)[8 + 3], 23 * 9);
    EXPECT_EQ(bs_diag.imageWidth, 4);
    EXPECT_EQ(bs_diag.imageHeight, 6);

    sim.clearLogs();
    // A header without pixels makes the read fail. The file is read before the first request, so a
    // bad one never leaves a load open in the controller.
    writeFile(file, "P5\n4 6\n255\n");
    EXPECT_EQ(load_pgm_area(3, 8, 16, file.toLocal8Bit().constData()), -1);
    EXPECT_TRUE(sim.requestLines().isEmpty());
}

TEST_F(EinkControllerTest, BitmapReadoutIsAGreyPgm) {
    const QString file = path("bmap.pgm");
    EXPECT_EQ(read_bmap(file.toLocal8Bit().constData(), 0, 0, 4, 3), 0);
    // The header puts width and height on separate lines, unlike the PGM writer above, and 4 by 3
    // pixels make 12 bytes.
    EXPECT_EQ(readFile(file), QByteArray("P5\n4\n3\n255\n") + QByteArray(12, '\0'));
    EXPECT_EQ(sim.requestLines(), QStringList({"rd 0306", "rd 0300", "rd 0310", "rd 0000"}));
    // A negative width and a path that cannot be created both return -1.
    EXPECT_EQ(read_bmap(file.toLocal8Bit().constData(), 0, 0, -4, 3), -1);
    EXPECT_EQ(read_bmap(path("no/such/folder/x.pgm").toLocal8Bit().constData(), 0, 0, 4, 3), -1);
}

TEST_F(EinkControllerTest, FramebufferTransportReportsFailedRequests) {
    EinkFramebufferTransport missing;
    EXPECT_FALSE(missing.open(path("no-fb").toStdString()));
    EXPECT_LT(missing.descriptor(), 0);

    // A plain file answers no controller request: every one fails, is
    // printed, and the refresh sequence still runs to its end.
    const QString file = path("fb");
    writeFile(file, "x");
    EinkFramebufferTransport transport;
    ASSERT_TRUE(transport.open(file.toStdString()));
    ASSERT_GE(transport.descriptor(), 0);
    bs_chip::instance().setTransport(&transport);
    MessageCapture messages;
    bs_chip::instance().set_fd(transport.descriptor());
    // The call returns 0 although its requests fail, so the printed messages are the only sign of
    // trouble. They name the rotation command from set-up, 450b, and the full area update, 4534.
    EXPECT_EQ(disp_full_area(2, 0, 0, 0, 600, 800), 0);
    EXPECT_TRUE(messages.contains("(ioctlcode:450b)"));
    EXPECT_TRUE(messages.contains("(ioctlcode:4534)"));
}

} // namespace

// A long session keeps the latest updates and requests, never all of them:
// the thousands of turns of a day's reading would otherwise all be held.
// What is kept is the latest, counted from the first update made.
TEST_F(EinkControllerTest, KeepsTheLatestUpdatesOfALongSession) {
    // This is enough to make the logs drop old entries several times, and the extra 7 keeps the
    // end from falling on a multiple of the limit.
    const int made = 5 * EinkSimulator::KeptEntries + 7;
    const uint8_t pixel = 0;
    for (int i = 0; i < made; ++i) {
        // The x position marks each update with its number modulo 600, so the check below can tell
        // which ones were kept.
        bs_cmd_ld_img_area(3, i % 600, 0, 1, 1);
        ASSERT_EQ(bs_chip::instance().mem_burst_write(1, &pixel), 0);
        bs_cmd_ld_img_end();
        disp_part_area(2, 0, i % 600, 0, 1, 1);
    }
    // Old entries go in batches rather than one by one, so the size moves between the limit and
    // just under twice the limit.
    EXPECT_GE(sim.updates().size(), EinkSimulator::KeptEntries);
    EXPECT_LT(sim.updates().size(), 2 * EinkSimulator::KeptEntries);
    EXPECT_LT(sim.requests().size(), 2 * EinkSimulator::KeptEntries);
    EXPECT_EQ(sim.updatesLetGo() + sim.updates().size(), made);
    for (int i = 0; i < sim.updates().size(); ++i) {
        // Entry i of the kept list is update number updatesLetGo() + i of the session. If 1300 had
        // been dropped, the first one kept would sit at x 100.
        ASSERT_EQ(sim.updates()[i].area.x(), (sim.updatesLetGo() + i) % 600) << i;
    }
    // Clearing also restarts the count of dropped updates, so numbering begins again at zero.
    sim.clearLogs();
    EXPECT_EQ(sim.updatesLetGo(), 0);
    EXPECT_TRUE(sim.updates().isEmpty());
}

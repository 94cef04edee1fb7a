// The sound procedure: the path it builds, the flags, sound off, and the real player behind it.
#include "forms/sdl_audio.h"
#include "state/module1.h"
#include "support.h"

#include <QDir>
#include <QFile>
#include <QtEndian>
#include <QThread>

#include <unistd.h>

using namespace Module1;
using namespace testing_support;

namespace {
class SoundTest : public ProgramTest {};

// The length of one of the run directory's sounds (16-bit mono after a 44-byte header), in ms.
int wavMs(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QByteArray b = f.readAll();
    const quint32 rate = b.size() > 44 ? qFromLittleEndian<quint32>(b.constData() + 24) : 0;
    return rate == 0 ? -1 : static_cast<int>((b.size() - 44) / 2 * 1000 / rate);
}
}  // namespace

TEST_F(SoundTest, SoundOffCallsNothing) {
    Ljud = forms::False;
    Spela_ljud("s1.wav");
    Ljud = 1;  // only -1 counts as on
    Spela_ljud("s1.wav");
    EXPECT_TRUE(sys.sounds.empty());
}

struct PathCase {
    const char* cwd;
    const char* expected;
};

class SoundPath : public SoundTest, public ::testing::WithParamInterface<PathCase> {};

TEST_P(SoundPath, IsTheCurrentDirectoryWithOneSeparatorThenTheName) {
    Ljud = forms::True;
    sys.cwd = GetParam().cwd;
    Spela_ljud("s2.wav");
    ASSERT_EQ(sys.sounds.size(), 1u);
    EXPECT_EQ(sys.sounds[0].path, GetParam().expected);
    EXPECT_EQ(sys.sounds[0].flags, 3u);  // asynchronous, and no default sound
}

INSTANTIATE_TEST_SUITE_P(Table, SoundPath,
                         ::testing::Values(PathCase{"/", "/s2.wav"}, PathCase{"/home/spel", "/home/spel/s2.wav"},
                                           PathCase{"/home/spel/", "/home/spel/s2.wav"},
                                           PathCase{"/mapp med blanksteg", "/mapp med blanksteg/s2.wav"},
                                           PathCase{"/spel_\xE5\xE4\xF6",
                                                    "/spel_\xE5\xE4\xF6/s2.wav"},  // Latin-1 bytes, kept as they are
                                           PathCase{"", ""}));  // no current directory: a path that names nothing

// The real system under the procedure: SDL's disk driver stands in for the sound card.
TEST(RealSound, PlaysAPresentFileAndIsSilentForMissingEmptyOrGarbageFiles) {
    QTemporaryDir d;
    ASSERT_TRUE(d.isValid());
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", QDir(d.path()).filePath("out.raw").toLocal8Bit().constData(), 1);
    QFile::copy(PURVANE_RUN_DIR "/s3.wav", QDir(d.path()).filePath("s3.wav"));
    QFile::copy(PURVANE_RUN_DIR "/s1.wav", QDir(d.path()).filePath("s1.wav"));
    {
        QFile empty(QDir(d.path()).filePath("empty.wav"));
        ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
        QFile junk(QDir(d.path()).filePath("junk.wav"));
        ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
        junk.write(QByteArray(3000, 'x'));
    }
    char old[4096];
    ASSERT_NE(getcwd(old, sizeof old), nullptr);
    ASSERT_EQ(chdir(d.path().toLocal8Bit().constData()), 0);
    forms::setSystem(nullptr);
    Ljud = forms::True;

    // The rattle lasts longer than the click, or the cut-off below would show nothing.
    const int click = wavMs(QDir(d.path()).filePath("s1.wav"));
    ASSERT_GT(wavMs(QDir(d.path()).filePath("s3.wav")), click + 100);
    forms::SdlAudio& audio = forms::SdlAudio::instance();
    Spela_ljud("s3.wav");
    // The device opens on the player's own thread, and the rattle is queued once it is up.
    for (int i = 0; i < 10000 && !audio.deviceOpen(); ++i) QThread::msleep(2);
    EXPECT_GT(audio.queuedMs(), 0);
    Spela_ljud("s1.wav");  // cuts the rattle off: only the click is left to play
    EXPECT_LE(audio.queuedMs(), click + 10);
    EXPECT_NO_THROW(Spela_ljud("saknas.wav"));
    EXPECT_NO_THROW(Spela_ljud("empty.wav"));
    EXPECT_NO_THROW(Spela_ljud("junk.wav"));
    EXPECT_EQ(audio.queuedBytes(), 0u);

    Ljud = forms::False;
    ASSERT_EQ(chdir(old), 0);
}

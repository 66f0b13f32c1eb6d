// Runs a fuzz target without a fuzzing engine: every file of a seed corpus,
// then a fixed number of pseudo-random mutations of them from a fixed seed,
// so the same inputs run on every build and a failure reproduces.
//
//   <target> <corpus-folder> [mutations] [seed] [dictionary]
//   <target> <file>...            (replays inputs, e.g. a crash the fuzzer saved)

#include "fuzz_support.h"

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr qsizetype kMaxInput = 4096;

// A libFuzzer dictionary: one "token" per line, with \\, \" and \xNN escapes.
std::vector<QByteArray> readTokens(const QString &path)
{
    std::vector<QByteArray> tokens;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return tokens;
    for (QByteArray line : file.readAll().split('\n')) {
        line = line.trimmed();
        if (line.size() < 2 || !line.startsWith('"') || !line.endsWith('"'))
            continue;
        QByteArray token;
        for (qsizetype i = 1; i + 1 < line.size(); ++i) {
            if (line[i] != '\\' || i + 2 >= line.size()) {
                token += line[i];
            } else if (line[i + 1] == 'x' && i + 4 < line.size()) {
                token += char(line.mid(i + 2, 2).toInt(nullptr, 16));
                i += 3;
            } else {
                token += line[++i];
            }
        }
        tokens.push_back(token);
    }
    return tokens;
}

class Mutator {
public:
    Mutator(unsigned seed, std::vector<QByteArray> tokens) : random_(seed), tokens_(std::move(tokens)) {}

    QByteArray mutate(const std::vector<QByteArray> &corpus)
    {
        QByteArray input = corpus.empty() ? QByteArray() : corpus[pick(corpus.size())];
        const int steps = 1 + int(pick(4));
        for (int i = 0; i < steps; ++i)
            step(input, corpus);
        return input.left(kMaxInput);
    }

private:
    size_t pick(size_t bound) { return bound == 0 ? 0 : size_t(random_() % bound); }
    qsizetype position(const QByteArray &input) { return qsizetype(pick(size_t(input.size()) + 1)); }

    void step(QByteArray &input, const std::vector<QByteArray> &corpus)
    {
        switch (pick(7)) {
        case 0:  // flip a bit
            if (!input.isEmpty())
                input[qsizetype(pick(input.size()))] ^= char(1u << pick(8));
            break;
        case 1:  // any byte
            if (!input.isEmpty())
                input[qsizetype(pick(input.size()))] = char(random_());
            break;
        case 2:  // insert a byte
            input.insert(position(input), char(random_()));
            break;
        case 3: {  // cut a stretch
            const qsizetype from = position(input);
            input.remove(from, qsizetype(pick(16)) + 1);
            break;
        }
        case 4: {  // repeat a stretch
            const qsizetype from = position(input);
            const QByteArray part = input.mid(from, qsizetype(pick(32)) + 1);
            input.insert(position(input), part.repeated(int(pick(8)) + 1));
            break;
        }
        case 5:  // a known token
            if (!tokens_.empty())
                input.insert(position(input), tokens_[pick(tokens_.size())]);
            break;
        default: {  // splice with another input
            if (corpus.empty())
                break;
            const QByteArray &other = corpus[pick(corpus.size())];
            input = input.left(position(input)) + other.mid(qsizetype(pick(size_t(other.size()) + 1)));
            break;
        }
        }
    }

    std::mt19937 random_;
    std::vector<QByteArray> tokens_;
};

// The input being run, written out if it brings the process down, so the
// failure can be replayed (`<target> smoke-failure.bin`) and kept in the corpus.
const QByteArray *current = nullptr;

void saveCurrent(int signal)
{
    if (current) {
        const int fd = ::open("smoke-failure.bin", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) {
            [[maybe_unused]] const auto written = ::write(fd, current->constData(), size_t(current->size()));
            ::close(fd);
        }
        const char note[] = "input written to smoke-failure.bin\n";
        [[maybe_unused]] const auto noted = ::write(2, note, sizeof note - 1);
    }
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

}  // namespace

// Read by the sanitizers' runtimes when the build has them: a report ends in
// abort(), so the handler above keeps the input.
extern "C" const char *__asan_default_options() { return "abort_on_error=1"; }
extern "C" const char *__ubsan_default_options() { return "abort_on_error=1:print_stacktrace=1"; }

namespace {

int run(const QByteArray &input)
{
    current = &input;
    return LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(input.constData()), size_t(input.size()));
}

std::vector<QByteArray> readCorpus(const QString &folder)
{
    std::vector<QByteArray> corpus;
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files, QDir::Name);
    for (const QFileInfo &info : files) {
        QFile file(info.filePath());
        if (file.open(QIODevice::ReadOnly))
            corpus.push_back(file.readAll().left(kMaxInput));
    }
    return corpus;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <corpus-folder> [mutations] [seed] [dictionary] | <file>...\n", argv[0]);
        return 2;
    }
    for (int signal : {SIGABRT, SIGSEGV, SIGFPE, SIGBUS})
        std::signal(signal, saveCurrent);
    QElapsedTimer elapsed;
    elapsed.start();
    const QString first = QString::fromLocal8Bit(argv[1]);
    if (!QFileInfo(first).isDir()) {
        for (int i = 1; i < argc; ++i) {
            QFile file(QString::fromLocal8Bit(argv[i]));
            if (!file.open(QIODevice::ReadOnly)) {
                std::fprintf(stderr, "cannot read %s\n", argv[i]);
                return 2;
            }
            run(file.readAll());
        }
        std::printf("replayed %d inputs\n", argc - 1);
        return 0;
    }
    const std::vector<QByteArray> corpus = readCorpus(first);
    if (corpus.empty()) {
        std::fprintf(stderr, "no seed inputs in %s\n", argv[1]);
        return 2;
    }
    const long mutations = argc > 2 ? std::stol(argv[2]) : 2000;
    const unsigned seed = argc > 3 ? unsigned(std::stoul(argv[3])) : 1u;
    for (const QByteArray &input : corpus)
        run(input);
    Mutator mutator(seed, argc > 4 ? readTokens(QString::fromLocal8Bit(argv[4])) : std::vector<QByteArray>{});
    for (long i = 0; i < mutations; ++i)
        run(mutator.mutate(corpus));
    std::printf("%zu seeds and %ld mutations (seed %u) in %lld ms\n", corpus.size(), mutations, seed,
                static_cast<long long>(elapsed.elapsed()));
    return 0;
}

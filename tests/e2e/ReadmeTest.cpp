// The README's "Making a production" is kept true by running it: its "sh" blocks run in
// order in an empty folder with the built programs on the PATH (they make a production,
// play it headless, replay a session, loop a section and pack it), every "script" block is
// played in the production they made, the quillmarsh lines of its "bash" blocks are read
// by the player's own option parser, every object type of the factory has an example, and
// the options line lists every option the player knows.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "RunCommand.h"
#include "driver/Options.h"
#include "script/Factory.h"

namespace {

namespace fs = std::filesystem;

struct Block {
    std::string info;
    std::string text;
    int line;  // of the opening fence
};

std::string Read(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

std::vector<Block> FencedBlocks(const std::string& markdown) {
    std::vector<Block> blocks;
    std::istringstream in(markdown);
    std::string line;
    Block* open = nullptr;
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.rfind("```", 0) == 0) {
            if (open) {
                open = nullptr;
            } else {
                blocks.push_back({line.substr(3), "", number});
                open = &blocks.back();
            }
            continue;
        }
        if (open) open->text += line + "\n";
    }
    return blocks;
}

std::vector<Block> Only(const std::vector<Block>& blocks, const std::string& info) {
    std::vector<Block> out;
    for (const Block& b : blocks) {
        if (b.info == info) out.push_back(b);
    }
    return out;
}

class Readme : public ::testing::Test {
protected:
    void SetUp() override {
        blocks_ = FencedBlocks(Read(fs::path(QM_SOURCE_DIR) / "README.md"));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        std::error_code ec;
        if (!HasFailure()) fs::remove_all(dir_, ec);
    }
    // Runs a shell text in the folder with the programs of the build first on the PATH;
    // the player's orderly end (exit code 3) counts as success, as a user reads it.
    int Shell(const std::string& text, const std::string& log) const {
        const fs::path script = dir_ / (log + ".sh");
        std::ofstream(script) << "set -euo pipefail\n"
                                 "export PATH=" << Quote(QM_BINARY_DIR) << ":\"$PATH\"\n"
                                 "quillmarsh() { local s=0; command quillmarsh \"$@\" || s=$?; "
                                 "[ \"$s\" -eq 3 ] && return 0; return \"$s\"; }\n"
                              << text;
        return RunCommand("cd " + Quote(dir_.string()) + " && bash " + Quote(script.string()) + " > " +
                          Quote(log + ".out") + " 2>&1");
    }
    std::string Log(const std::string& log) const { return Read(dir_ / (log + ".out")); }

    std::vector<Block> blocks_;
    fs::path dir_ = fs::path(QM_BINARY_DIR) / "e2e" / ("readme_" + std::to_string(::getpid()));
};

TEST_F(Readme, TheWalkThroughRunsAndEveryScriptExamplePlays) {
    const std::vector<Block> sh = Only(blocks_, "sh");
    const std::vector<Block> scripts = Only(blocks_, "script");
    ASSERT_GE(sh.size(), 4u);
    ASSERT_GE(scripts.size(), 8u);

    // The blocks in order; the examples are played in a copy of the production as it
    // stands once it has its first script (later blocks pack it away).
    bool copied = false;
    for (size_t i = 0; i < sh.size(); ++i) {
        const std::string log = "sh" + std::to_string(i);
        ASSERT_EQ(Shell(sh[i].text, log), 0) << "README line " << sh[i].line << ":\n" << sh[i].text << Log(log);
        if (!copied && fs::exists(dir_ / "myprod/data/script.txt")) {
            fs::copy(dir_ / "myprod", dir_ / "examples", fs::copy_options::recursive);
            copied = true;
        }
    }
    ASSERT_TRUE(copied) << "no block writes myprod/data/script.txt";
    EXPECT_TRUE(fs::exists(dir_ / "shots/frame000090.tga"));
    EXPECT_TRUE(fs::exists(dir_ / "edit/frame000020.tga"));
    EXPECT_TRUE(fs::exists(dir_ / "loop/frame000500.tga"));
    EXPECT_FALSE(fs::exists(dir_ / "myprod/data"));  // packed: played from the archive alone

    // Each example alone in a part, played from the start and from orders 1 and 2 so that
    // every window opens.
    for (size_t i = 0; i < scripts.size(); ++i) {
        const std::string text = scripts[i].text.find("partie(") == std::string::npos
                                     ? "partie(posrow(0;0))\n" + scripts[i].text
                                     : scripts[i].text;
        std::ofstream(dir_ / "examples/data/script.txt", std::ios::binary) << text;
        for (const char* start : {"0", "64", "128"}) {
            const std::string log = "example" + std::to_string(i) + "_" + start;
            EXPECT_EQ(Shell(std::string("quillmarsh --production examples --headless --frames 12 --start ") + start + "\n", log), 0)
                << "README line " << scripts[i].line << ", from " << start << ":\n"
                << text << Log(log) << Read(dir_ / "erreur.txt");
            EXPECT_NE(Log(log).find("quillmarsh: 12 frames, music position "), std::string::npos) << Log(log);
        }
    }
}

// The object type of an object line: "[start | end] TYPE NAME { ... }".
std::string TypeOf(const std::string& line) {
    const size_t close = line.find(']');
    if (line.empty() || line[0] != '[' || close == std::string::npos) return {};
    std::istringstream words(line.substr(close + 1));
    std::string type;
    words >> type;
    return type;
}

TEST_F(Readme, EveryObjectTypeHasAnExample) {
    std::set<std::string> shown;
    for (const Block& b : Only(blocks_, "script")) {
        std::istringstream in(b.text);
        for (std::string line; std::getline(in, line);) shown.insert(TypeOf(line));
    }
    for (int i = 0; i < FactoryRowCount(); ++i) {
        const char* word = FactoryRows()[i].typeWord;
        EXPECT_TRUE(shown.count(word)) << word << " has no example";
    }
}

std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line.substr(0, line.find('#')));
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

TEST_F(Readme, CommandLinesAreReadByThePlayer) {
    int checked = 0;
    for (const Block& b : blocks_) {
        if (b.info != "bash" && b.info != "sh") continue;
        std::istringstream in(b.text);
        for (std::string line; std::getline(in, line);) {
            const std::vector<std::string> words = Words(line);
            if (words.empty() || words[0] != "quillmarsh") continue;
            std::vector<const char*> argv;
            for (const std::string& w : words) argv.push_back(w.c_str());
            wPlayerOptions o;
            std::string message;
            EXPECT_EQ(ParsePlayerOptions(static_cast<int>(argv.size()), argv.data(), o, message), wOptionsResult::Run)
                << line << "\n" << message;
            ++checked;
        }
    }
    EXPECT_GE(checked, 8);
}

// Every option of the usage text is in the README's options line.
TEST_F(Readme, TheOptionsLineListsEveryOption) {
    const std::string readme = Read(fs::path(QM_SOURCE_DIR) / "README.md");
    const size_t start = readme.find("    quillmarsh [");
    ASSERT_NE(start, std::string::npos);
    const std::string synopsis = readme.substr(start, readme.find("\n\n", start) - start);
    const std::string usage = PlayerUsage();
    int options = 0;
    for (size_t at = usage.find("\n  --"); at != std::string::npos; at = usage.find("\n  --", at + 1)) {
        const size_t end = usage.find_first_of(" \n", at + 3);
        const std::string option = usage.substr(at + 3, end - at - 3);
        EXPECT_NE(synopsis.find("[" + option), std::string::npos) << option;
        ++options;
    }
    EXPECT_GE(options, 19);
}

}  // namespace

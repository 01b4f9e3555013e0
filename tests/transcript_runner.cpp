// Runs transcript cases: each case gives the interpreter's arguments, its
// standard input and files, and the exact standard output, standard error,
// exit status and files it must leave.
//
//   transcript_runner <interpreter> <case file>...
//
// A case file holds cases; lines starting with "##>" are markers:
//
//   ##> case: a name
//   ##> args: -q -c2            (split at blanks; '...' quotes a word)
//   ##> stdin                   (the body follows, up to the next marker)
//   ##> stdout                  (expected output)
//   ##> stderr                  (expected error output)
//   ##> status 1                (expected exit status; 0 when absent)
//   ##> file NAME               (a file made in the case's directory first)
//   ##> expect-file NAME        (a file the run must leave, exactly)
//   ##> dir NAME                (a directory made first)
//   ##> symlink NAME TARGET     (a symbolic link made first)
//   ##> timeout SECONDS         (default CASE_HANG_BOUND)
//
// A body is every line up to the next marker, each with its newline, except
// that blank lines at its end are left out (they separate cases).  Words
// after a body marker change it: "esc" joins the body's lines without
// their line breaks and reads \\ \t \r \n \0 and \xHH as escapes (so the
// text is exactly what the escapes say); "noeol" drops the last newline of
// a plain body; "keep" keeps the blank lines at the end of a plain body
// (the body then ends right before the next marker); "re" compares the whole text with an ECMAScript regular
// expression instead of exactly.  stdout and stderr are always compared:
// an absent section expects nothing.  Lines before the first case are
// comments; blank lines may stand anywhere between sections.
//
// Each case runs in a fresh temporary directory, which is the working
// directory of the interpreter, and the interpreter sees itself invoked
// as "ostrel".
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Body {
    std::string text;
    bool regex = false;
};

// The seconds a case may run before it is taken for a hang and ended: a
// failure instead of a hang, never what a pass depends on (every case ends
// within seconds, also under the sanitizers on a loaded machine).
constexpr int CASE_HANG_BOUND = 300;

struct Case {
    std::string name;
    int line = 0;
    std::vector<std::string> args;
    std::string stdin_text;
    Body out, err;
    int status = 0;
    int timeout = CASE_HANG_BOUND;
    std::vector<std::pair<std::string, std::string>> files;
    std::vector<std::pair<std::string, Body>> expect_files;
    std::vector<std::string> dirs;
    std::vector<std::pair<std::string, std::string>> symlinks;
};

std::string unescape(const std::string& s) {
    std::string r;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\' || i + 1 == s.size()) {
            r += s[i];
            continue;
        }
        char c = s[++i];
        switch (c) {
        case '\\': r += '\\'; break;
        case 't': r += '\t'; break;
        case 'r': r += '\r'; break;
        case 'n': r += '\n'; break;
        case '0': r += '\0'; break;
        case 'x':
            if (i + 2 < s.size() + 0 && std::isxdigit(static_cast<unsigned char>(s[i + 1])) &&
                std::isxdigit(static_cast<unsigned char>(s[i + 2]))) {
                r += char(std::stoi(s.substr(i + 1, 2), nullptr, 16));
                i += 2;
                break;
            }
            [[fallthrough]];
        default:
            r += '\\';
            r += c;
        }
    }
    return r;
}

std::vector<std::string> split_words(const std::string& s) {
    std::vector<std::string> words;
    std::string w;
    bool quoted = false, any = false;
    for (char c : s) {
        if (c == '\'') {
            quoted = !quoted;
            any = true;
        } else if (!quoted && (c == ' ' || c == '\t')) {
            if (any) words.push_back(w);
            w.clear();
            any = false;
        } else {
            w += c;
            any = true;
        }
    }
    if (any) words.push_back(w);
    return words;
}

bool parse(const std::string& path, std::vector<Case>& cases, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) lines.push_back(line + "\n");
    // A last line without a newline keeps none.
    {
        in.clear();
        in.seekg(0, std::ios::end);
        auto size = in.tellg();
        if (size > 0 && !lines.empty()) {
            in.seekg(-1, std::ios::end);
            char last;
            in.get(last);
            if (last != '\n') lines.back().pop_back();
        }
    }
    Case* current = nullptr;
    size_t i = 0;
    auto is_marker = [](const std::string& l) { return l.rfind("##>", 0) == 0; };
    while (i < lines.size()) {
        std::string l = lines[i];
        if (!is_marker(l)) {
            bool blank = l.find_first_not_of(" \t\r\n") == std::string::npos;
            if (current && !blank) {
                error = path + ":" + std::to_string(i + 1) + ": text outside a section";
                return false;
            }
            ++i;
            continue;
        }
        std::string marker = l.substr(3);
        while (!marker.empty() && (marker.back() == '\n' || marker.back() == '\r')) marker.pop_back();
        std::vector<std::string> words = split_words(marker);
        ++i;
        if (words.empty()) continue;
        std::string kind = words[0];
        if (kind == "case:") {
            cases.emplace_back();
            current = &cases.back();
            current->name = marker.substr(marker.find("case:") + 5);
            while (!current->name.empty() && current->name[0] == ' ') current->name.erase(0, 1);
            current->line = int(i);
            continue;
        }
        if (!current) {
            error = path + ":" + std::to_string(i) + ": marker before the first case";
            return false;
        }
        if (kind == "args:") {
            current->args.assign(words.begin() + 1, words.end());
            continue;
        }
        if (kind == "status") {
            current->status = words.size() > 1 ? std::atoi(words[1].c_str()) : 0;
            continue;
        }
        if (kind == "timeout") {
            current->timeout = words.size() > 1 ? std::atoi(words[1].c_str()) : CASE_HANG_BOUND;
            continue;
        }
        if (kind == "dir") {
            if (words.size() > 1) current->dirs.push_back(words[1]);
            continue;
        }
        if (kind == "symlink") {
            if (words.size() > 2) current->symlinks.emplace_back(words[1], words[2]);
            continue;
        }
        // A body section.
        std::vector<std::string> body;
        while (i < lines.size() && !is_marker(lines[i])) body.push_back(lines[i++]);
        bool noeol = false, esc = false, re = false, keep = false;
        std::string name;
        for (size_t w = 1; w < words.size(); ++w) {
            if (words[w] == "noeol") noeol = true;
            else if (words[w] == "esc") esc = true;
            else if (words[w] == "re") re = true;
            else if (words[w] == "keep") keep = true;
            else name = words[w];
        }
        while (!keep && !body.empty() && body.back().find_first_not_of(" \t\r\n") == std::string::npos) body.pop_back();
        std::string text;
        for (const std::string& b : body) {
            if (esc) {
                std::string joined = b;
                while (!joined.empty() && (joined.back() == '\n' || joined.back() == '\r')) joined.pop_back();
                text += joined;
            } else {
                text += b;
            }
        }
        if (esc) text = unescape(text);
        else if (noeol && !text.empty() && text.back() == '\n') text.pop_back();
        Body b{text, re};
        if (kind == "stdin") current->stdin_text = text;
        else if (kind == "stdout") current->out = b;
        else if (kind == "stderr") current->err = b;
        else if (kind == "file") current->files.emplace_back(name, text);
        else if (kind == "expect-file") current->expect_files.emplace_back(name, b);
        else {
            error = path + ":" + std::to_string(i) + ": unknown marker " + kind;
            return false;
        }
    }
    return true;
}

struct Outcome {
    std::string out, err;
    int status = -1;
    bool timed_out = false;
};

Outcome run(const std::string& program, const Case& c, const fs::path& dir) {
    Outcome o;
    int in_pipe[2], out_pipe[2], err_pipe[2];
    if (pipe(in_pipe) || pipe(out_pipe) || pipe(err_pipe)) {
        o.err = "pipe failed";
        return o;
    }
    pid_t pid = fork();
    if (pid == 0) {
        dup2(in_pipe[0], 0);
        dup2(out_pipe[1], 1);
        dup2(err_pipe[1], 2);
        for (int fd : {in_pipe[0], in_pipe[1], out_pipe[0], out_pipe[1], err_pipe[0], err_pipe[1]}) close(fd);
        if (chdir(dir.c_str()) != 0) _exit(126);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>("ostrel"));  // the name as invoked
        for (const auto& a : c.args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    close(in_pipe[0]);
    close(out_pipe[1]);
    close(err_pipe[1]);
    fcntl(in_pipe[1], F_SETFL, O_NONBLOCK);
    size_t written = 0;
    if (c.stdin_text.empty()) {
        close(in_pipe[1]);
        in_pipe[1] = -1;
    }
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(c.timeout);
    bool out_open = true, err_open = true;
    char buffer[65536];
    while (out_open || err_open) {
        std::vector<pollfd> fds;
        if (out_open) fds.push_back({out_pipe[0], POLLIN, 0});
        if (err_open) fds.push_back({err_pipe[0], POLLIN, 0});
        if (in_pipe[1] >= 0) fds.push_back({in_pipe[1], POLLOUT, 0});
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            o.timed_out = true;
            kill(pid, SIGKILL);
            break;
        }
        int n = poll(fds.data(), fds.size(), int(std::min<long long>(left.count(), 1000)));
        if (n < 0 && errno != EINTR) break;
        for (auto& p : fds) {
            if (!p.revents) continue;
            if (p.fd == in_pipe[1]) {
                ssize_t w = write(p.fd, c.stdin_text.data() + written, c.stdin_text.size() - written);
                if (w > 0) written += size_t(w);
                if (w < 0 && errno != EAGAIN) written = c.stdin_text.size();
                if (written >= c.stdin_text.size()) {
                    close(in_pipe[1]);
                    in_pipe[1] = -1;
                }
                continue;
            }
            ssize_t r = read(p.fd, buffer, sizeof buffer);
            if (r <= 0) {
                if (p.fd == out_pipe[0]) out_open = false;
                else err_open = false;
                continue;
            }
            (p.fd == out_pipe[0] ? o.out : o.err).append(buffer, size_t(r));
        }
    }
    if (in_pipe[1] >= 0) close(in_pipe[1]);
    close(out_pipe[0]);
    close(err_pipe[0]);
    int wstatus = 0;
    waitpid(pid, &wstatus, 0);
    if (WIFEXITED(wstatus)) o.status = WEXITSTATUS(wstatus);
    else if (WIFSIGNALED(wstatus)) o.status = 128 + WTERMSIG(wstatus);
    return o;
}

std::string visible(const std::string& s) {
    std::string r;
    for (unsigned char ch : s) {
        if (ch == '\n') r += "\\n\n";
        else if (ch == '\t') r += "\\t";
        else if (ch == '\\') r += "\\\\";
        else if (ch < 0x20 || ch >= 0x7F) {
            char b[8];
            std::snprintf(b, sizeof b, "\\x%02X", ch);
            r += b;
        } else r += char(ch);
    }
    return r;
}

bool matches(const Body& expected, const std::string& actual) {
    if (!expected.regex) return expected.text == actual;
    try {
        return std::regex_match(actual, std::regex(expected.text, std::regex::ECMAScript));
    } catch (std::regex_error&) {
        return false;
    }
}

std::string first_difference(const std::string& a, const std::string& b) {
    size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    size_t line = 1 + size_t(std::count(a.begin(), a.begin() + long(i), '\n'));
    return "first difference at byte " + std::to_string(i) + " (line " + std::to_string(line) + ")";
}

bool check(const char* what, const Body& expected, const std::string& actual, std::ostream& report) {
    if (matches(expected, actual)) return true;
    report << "  " << what << " differs";
    if (!expected.regex) report << ", " << first_difference(expected.text, actual);
    report << "\n  --- expected:\n" << visible(expected.text) << "\n  --- actual:\n" << visible(actual) << "\n";
    return false;
}

bool run_case(const std::string& program, const std::string& file, const Case& c) {
    char templ[] = "/tmp/ostrel-case-XXXXXX";
    char* d = mkdtemp(templ);
    if (!d) {
        std::cerr << file << ": cannot make a temporary directory\n";
        return false;
    }
    fs::path dir(d);
    for (const auto& name : c.dirs) fs::create_directories(dir / name);
    for (const auto& [name, text] : c.files) {
        fs::create_directories((dir / name).parent_path());
        std::ofstream(dir / name, std::ios::binary) << text;
    }
    for (const auto& [name, target] : c.symlinks) {
        std::error_code ec;
        fs::create_symlink(target, dir / name, ec);
    }
    Outcome o = run(program, c, dir);
    std::ostringstream report;
    bool ok = true;
    if (o.timed_out) {
        report << "  timed out after " << c.timeout << " s\n";
        ok = false;
    }
    ok &= check("stdout", c.out, o.out, report);
    ok &= check("stderr", c.err, o.err, report);
    if (o.status != c.status) {
        report << "  exit status " << o.status << ", expected " << c.status << "\n";
        ok = false;
    }
    for (const auto& [name, body] : c.expect_files) {
        std::ifstream in(dir / name, std::ios::binary);
        if (!in) {
            report << "  expected file " << name << " is missing\n";
            ok = false;
            continue;
        }
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ok &= check(("file " + name).c_str(), body, text, report);
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
    if (!ok) std::cout << "FAIL " << file << ":" << c.line << ": " << c.name << "\n" << report.str();
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: transcript_runner <interpreter> <case file>...\n";
        return 2;
    }
    std::string program = fs::absolute(argv[1]).string();
    int failed = 0, total = 0;
    for (int a = 2; a < argc; ++a) {
        std::vector<Case> cases;
        std::string error;
        if (!parse(argv[a], cases, error)) {
            std::cout << "ERROR " << error << "\n";
            ++failed;
            continue;
        }
        for (const Case& c : cases) {
            ++total;
            if (!run_case(program, argv[a], c)) ++failed;
        }
    }
    std::cout << total - failed << " of " << total << " cases passed\n";
    return failed ? 1 : 0;
}

// A file replaced: its new text is never open to more users than the old
// file was, from the moment the new file is made; it ends with the old
// file's access ACL exactly, whatever the directory's default ACL gives a
// new file; a file written over in place has all its room taken before
// its first byte changes, and the signals that would end the program wait
// until it is whole, while a fault of the program's own ends it at once;
// what the system takes at the first write (set-ID bits, a file
// capability) is not given back; a rename the system refuses has the
// text written in place, with nothing left beside it.  The cases make
// users' files and mounts: they run as root, as CI does, each in a
// directory of its own, the mounts in a child process's own mount
// namespace.
#include <gtest/gtest.h>

// Before the system's mount header, whose BLOCK_SIZE_BITS is a macro.
#include "blocks.h"

#include <acl/libacl.h>
#include <dirent.h>
#include <fcntl.h>
#include <linux/capability.h>
#include <sched.h>
#include <signal.h>
#include <sys/acl.h>
#include <sys/mman.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "coprocessor.h"
#include "errors.h"
#include "test_files.h"
#include "fileguard.h"
#include "interpreter.h"
#include "program_run.h"
#include "sanitized.h"

namespace {

// The users the cases write as and for: neither is root.
constexpr uid_t WRITER = 4242;
constexpr uid_t OTHER = 4243;
// The umask of the cases.
constexpr mode_t CASE_UMASK = 022;

bool put(const std::string& path, const std::string& text, mode_t mode) {
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    bool written = write(fd, text.data(), text.size()) == ssize_t(text.size());
    return close(fd) == 0 && written && chmod(path.c_str(), mode) == 0;
}

std::string attribute_of(const std::string& path, const char* name) {
    char value[64] = {};
    ssize_t length = getxattr(path.c_str(), name, value, sizeof value - 1);
    return length < 0 ? "(none)" : std::string(value, size_t(length));
}

// The access ACL of path as text, "(none)" where it has none beyond its
// permission bits.
std::string acl_of(const std::string& path) {
    if (acl_extended_file(path.c_str()) != 1) return "(none)";
    acl_t acl = acl_get_file(path.c_str(), ACL_TYPE_ACCESS);
    if (!acl) return "(unreadable)";
    char* text = acl_to_any_text(acl, nullptr, ',', TEXT_ABBREVIATE);
    std::string kept = text ? text : "(unreadable)";
    acl_free(text);
    acl_free(acl);
    return kept;
}

bool set_acl(const std::string& path, acl_type_t type, const char* text) {
    acl_t acl = acl_from_text(text);
    if (!acl) return false;
    bool set = acl_set_file(path.c_str(), type, acl) == 0;
    acl_free(acl);
    return set;
}

// Opens name with open_output, writes text and finishes: whether it was
// all put in place.
bool write_through(const char* name, const std::string& text) {
    OutputFile out;
    OpenOutcome outcome;
    if (!open_output(name, FILE_WRITE, out, &outcome)) return false;
    std::fwrite(text.data(), 1, text.size(), out.file);
    return out.finish();
}

using programrun::become;

// How a child process ended.
struct Ended {
    int status = -1;  // its exit status, or -1 when it did not exit
    int signal = 0;   // the signal that ended it
};

// Runs body in a child process (its int the exit status).
template <typename Body>
Ended in_child(Body body) {
    std::fflush(nullptr);
    pid_t child = fork();
    if (child == 0) _exit(body());
    Ended e;
    int status = 0;
    if (waitpid(child, &status, 0) != child) return e;
    if (WIFEXITED(status)) e.status = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) e.signal = WTERMSIG(status);
    return e;
}

// The file calls of a write as the hook hears them, and the failure a
// case has the rename meet.
std::vector<FileCall> heard_calls;
int rename_failure = 0;
void hear(FileCall call) { heard_calls.push_back(call); }
int fail_rename(FileCall call) { return call == CALL_RENAME ? rename_failure : 0; }

// The permission bits of each new file as it was made.
std::vector<mode_t> made_modes;
void note_made(int fd) {
    struct stat info;
    made_modes.push_back(fstat(fd, &info) == 0 ? info.st_mode & 07777 : 07777);
}

// Each case in a directory of its own (work, the working directory),
// beside a directory where a file written over in place is first written
// whole, open to every user.
class Replacing : public ::testing::Test {
protected:
    std::string outer, work, old_cwd;
    mode_t old_umask = 0;
    std::vector<std::string> append_only;  // directories made append-only, undone at the end
    void SetUp() override {
        ASSERT_EQ(geteuid(), 0u) << "the cases make other users' files and mounts";
        char cwd[PATH_MAX];
        ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
        old_cwd = cwd;
        char pattern[] = "/tmp/ostrel-replace-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        outer = pattern;
        ASSERT_EQ(chmod(outer.c_str(), 0711), 0);
        work = outer + "/work";
        ASSERT_EQ(mkdir(work.c_str(), 0755), 0);
        ASSERT_EQ(mkdir((outer + "/staging").c_str(), 0700), 0);
        ASSERT_EQ(chmod((outer + "/staging").c_str(), 01777), 0);
        ASSERT_EQ(setenv("TMPDIR", (outer + "/staging").c_str(), 1), 0);
        ASSERT_EQ(chdir(work.c_str()), 0);
        old_umask = umask(CASE_UMASK);
        constraindirectories = 1;
        heard_calls.clear();
        made_modes.clear();
        rename_failure = 0;
    }
    void TearDown() override {
        file_call_hook = nullptr;
        file_call_failure = nullptr;
        file_made_hook = nullptr;
        constraindirectories = 1;
        umask(old_umask);
        unsetenv("TMPDIR");
        for (const std::string& d : append_only) set_append_only(d, false);
        ASSERT_EQ(chdir(old_cwd.c_str()), 0);
        std::string command = "rm -rf '" + outer + "'";
        ASSERT_EQ(std::system(command.c_str()), 0);
    }
    // The names in the working directory other than the case's own.
    static std::vector<std::string> new_names(const std::vector<std::string>& own) {
        std::vector<std::string> found;
        for (const std::string& n : names_in("."))
            if (std::find(own.begin(), own.end(), n) == own.end()) found.push_back(n);
        return found;
    }
};

// The new file is made open to its owner alone (less the umask), and has
// the old file's owner, group, permission bits and extended attributes
// (trusted ones too, written by root) before the first byte of text goes
// in; a new name is made as a "w" open makes it.
struct MadeCase {
    const char* what;
    bool old_there;
    mode_t old_mode;
    mode_t at_making;  // the new file's permission bits as it is made
};

void PrintTo(const MadeCase& c, std::ostream* os) { *os << c.what; }

const MadeCase made_cases[] = {
    {"OwnerOnlyOld", true, 0600, 0600},
    {"GroupOld", true, 0640, 0600},
    {"OpenOld", true, 0666, 0600},
    {"NoOld", false, 0, 0666 & ~CASE_UMASK},
};

class Made : public Replacing, public ::testing::WithParamInterface<MadeCase> {};

TEST_P(Made, TheNewTextIsOpenToNoMoreThanTheOldFile) {
    const MadeCase& c = GetParam();
    if (c.old_there) {
        ASSERT_TRUE(put("f", "the old secret\n", c.old_mode));
        ASSERT_EQ(chown("f", OTHER, OTHER), 0);
        ASSERT_EQ(setxattr("f", "user.note", "kept", 4, 0), 0) << "the file system takes no user attributes";
        ASSERT_EQ(setxattr("f", "trusted.note", "root's", 6, 0), 0) << "the file system takes no trusted attributes";
    }
    struct stat before = {};
    if (c.old_there) {
        ASSERT_EQ(stat("f", &before), 0);
    }
    file_made_hook = note_made;
    OutputFile out;
    OpenOutcome outcome;
    ASSERT_TRUE(open_output("f", FILE_WRITE, out, &outcome));
    EXPECT_EQ(made_modes, std::vector<mode_t>{c.at_making});
    // Before the first byte of text: the new file beside the old one.
    std::vector<std::string> beside = new_names({"f"});
    ASSERT_EQ(beside.size(), 1u);
    struct stat made;
    ASSERT_EQ(stat(beside[0].c_str(), &made), 0);
    if (c.old_there) {
        EXPECT_EQ(made.st_mode & 07777, c.old_mode);
        EXPECT_EQ(made.st_uid, OTHER);
        EXPECT_EQ(made.st_gid, OTHER);
        EXPECT_EQ(attribute_of(beside[0], "user.note"), "kept");
        EXPECT_EQ(attribute_of(beside[0], "trusted.note"), "root's");
    }
    EXPECT_EQ(made.st_size, 0);
    std::fputs("the new secret\n", out.file);
    ASSERT_TRUE(out.finish());
    EXPECT_EQ(text_of("f"), "the new secret\n");
    struct stat after;
    ASSERT_EQ(stat("f", &after), 0);
    EXPECT_EQ(after.st_mode & 07777, c.old_there ? c.old_mode : 0666 & ~CASE_UMASK);
    if (c.old_there) {
        EXPECT_NE(after.st_ino, before.st_ino);  // replaced, not written over
        EXPECT_EQ(after.st_uid, OTHER);
        EXPECT_EQ(attribute_of("f", "trusted.note"), "root's");
    }
    EXPECT_EQ(names_in("."), std::vector<std::string>{"f"});
}

INSTANTIATE_TEST_SUITE_P(EachOld, Made, ::testing::ValuesIn(made_cases),
                         [](const ::testing::TestParamInfo<MadeCase>& info) { return std::string(info.param.what); });

// In a directory whose default ACL opens new files to user WRITER, a
// replaced file has the old file's access ACL exactly: none where it had
// none, its own where it had one; written by root or by the file's owner.
// The new file is made with that default ACL masked to nothing.
struct AclCase {
    const char* what;
    const char* old_acl;  // none when null
    uid_t as_user;        // root when 0
};

void PrintTo(const AclCase& c, std::ostream* os) { *os << c.what; }

const char* const DIRECTORY_DEFAULT_ACL = "u::rwx,g::r-x,o::---,u:4242:rw-,m::rwx";
const char* const OLD_ACL = "u::rw-,u:4243:r--,g::r--,m::r--,o::---";

const AclCase acl_cases[] = {
    {"NoneStaysNone", nullptr, 0},
    {"ItsOwnStays", OLD_ACL, 0},
    {"NoneStaysNoneForItsOwner", nullptr, OTHER},
    {"ItsOwnStaysForItsOwner", OLD_ACL, OTHER},
};

class Acls : public Replacing, public ::testing::WithParamInterface<AclCase> {};

TEST_P(Acls, TheReplacedFileHasTheOldFilesAclExactly) {
    const AclCase& c = GetParam();
    ASSERT_EQ(mkdir("d", 0755), 0);
    ASSERT_TRUE(put("d/f", "old\n", 0640));
    if (c.old_acl) {
        ASSERT_TRUE(set_acl("d/f", ACL_TYPE_ACCESS, c.old_acl)) << "the file system takes no ACL";
    }
    ASSERT_TRUE(set_acl("d", ACL_TYPE_DEFAULT, DIRECTORY_DEFAULT_ACL)) << "the file system takes no ACL";
    if (c.as_user) {
        ASSERT_EQ(chown("d", c.as_user, c.as_user), 0);
        ASSERT_EQ(chown("d/f", c.as_user, c.as_user), 0);
    }
    // A new file made there is opened to user WRITER by the default ACL.
    ASSERT_TRUE(put("d/probe", "", 0640));
    ASSERT_NE(acl_of("d/probe").find("u:4242:rw-"), std::string::npos) << acl_of("d/probe");
    ASSERT_EQ(unlink("d/probe"), 0);
    const std::string old_acl = acl_of("d/f");
    ASSERT_EQ(old_acl == "(none)", c.old_acl == nullptr) << old_acl;
    struct stat before;
    ASSERT_EQ(stat("d/f", &before), 0);
    uid_t as_user = c.as_user;
    Ended e = in_child([as_user] {
        if (as_user && !become(as_user)) return 10;
        file_made_hook = note_made;
        if (!write_through("d/f", "new\n")) return 11;
        // Made open to nobody but its owner: the default ACL's entries
        // masked to nothing.
        if (made_modes.size() != 1 || (made_modes[0] & 077) != 0) return 12;
        return 0;
    });
    EXPECT_EQ(e.status, 0);
    EXPECT_EQ(text_of("d/f"), "new\n");
    EXPECT_EQ(acl_of("d/f"), old_acl);
    struct stat after;
    ASSERT_EQ(stat("d/f", &after), 0);
    EXPECT_EQ(after.st_mode & 07777, before.st_mode & 07777);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_NE(after.st_ino, before.st_ino);  // replaced, not written over
    EXPECT_EQ(names_in("d"), std::vector<std::string>{"f"});
}

INSTANTIATE_TEST_SUITE_P(EachOld, Acls, ::testing::ValuesIn(acl_cases),
                         [](const ::testing::TestParamInfo<AclCase>& info) { return std::string(info.param.what); });

// What the system takes from a file at the first write to it, whichever
// way it is replaced, and the program does not give back: the set-user-ID
// bit, and the set-group-ID bit of a file its group may run, from a
// writer who is not root (root keeps both; the set-group-ID bit of a file
// its group may not run stays for a writer of its group); and a file
// capability from every writer.  Written by a new file renamed over the
// old one (in a directory of the writer's), or over the old file in place
// (through a link of /proc).
enum Way { RENAMED, IN_PLACE };

struct SetIdCase {
    const char* what;
    uid_t as_user;  // root when 0
    Way way;
    mode_t old_mode;
    mode_t new_mode;  // as the system leaves it
};

void PrintTo(const SetIdCase& c, std::ostream* os) { *os << c.what; }

const SetIdCase set_id_cases[] = {
    {"RootKeepsBothRenamed", 0, RENAMED, 06755, 06755},
    {"RootKeepsBothInPlace", 0, IN_PLACE, 06755, 06755},
    {"AnOwnerLosesBothRenamed", WRITER, RENAMED, 06755, 0755},
    {"AnOwnerLosesBothInPlace", WRITER, IN_PLACE, 06755, 0755},
    {"AnOwnerLosesSetUserIdRenamed", WRITER, RENAMED, 04644, 0644},
    {"AnOwnerLosesSetUserIdInPlace", WRITER, IN_PLACE, 04644, 0644},
    {"AGroupNotRunKeepsItsSetGroupIdRenamed", WRITER, RENAMED, 06745, 02745},
    {"AGroupNotRunKeepsItsSetGroupIdInPlace", WRITER, IN_PLACE, 06745, 02745},
};

// Child exit statuses of the cases that write as another user.
enum WriterFailure : int {
    NOT_WRITER = 40,    // could not become the writer
    NOT_WRITTEN = 41,   // the write failed
};

// The name a case's file is written by, the way the case says.
const char* name_for(Way way) { return way == RENAMED ? "d/f" : "/proc/self/cwd/d/f"; }

class SetIds : public Replacing, public ::testing::WithParamInterface<SetIdCase> {};

TEST_P(SetIds, TheSystemsRuleForTheSetIdBitsStands) {
    const SetIdCase& c = GetParam();
    ASSERT_EQ(mkdir("d", 0755), 0);
    ASSERT_TRUE(put("d/f", "old\n", 0644));
    const uid_t owner = c.as_user ? c.as_user : OTHER;
    ASSERT_EQ(chown("d", c.as_user, c.as_user), 0);
    ASSERT_EQ(chown("d/f", owner, owner), 0);
    // After the owner, which clears them.
    ASSERT_EQ(chmod("d/f", c.old_mode), 0);
    struct stat before, after;
    ASSERT_EQ(stat("d/f", &before), 0);
    ASSERT_EQ(before.st_mode & 07777, c.old_mode) << "the file system keeps no set-ID bits";
    uid_t as_user = c.as_user;
    Way way = c.way;
    Ended e = in_child([as_user, way] {
        if (as_user && !become(as_user)) return int(NOT_WRITER);
        constraindirectories = way == RENAMED ? 1 : 0;
        return write_through(name_for(way), "new\n") ? 0 : int(NOT_WRITTEN);
    });
    EXPECT_EQ(e.signal, 0);
    EXPECT_EQ(e.status, 0);
    EXPECT_EQ(text_of("d/f"), "new\n");
    ASSERT_EQ(stat("d/f", &after), 0);
    EXPECT_EQ(after.st_mode & 07777, c.new_mode);
    EXPECT_EQ(after.st_uid, owner);
    EXPECT_EQ(after.st_ino == before.st_ino, c.way == IN_PLACE);
    EXPECT_EQ(names_in("d"), std::vector<std::string>{"f"});
}

INSTANTIATE_TEST_SUITE_P(EachWriter, SetIds, ::testing::ValuesIn(set_id_cases),
                         [](const ::testing::TestParamInfo<SetIdCase>& info) { return std::string(info.param.what); });

// The attribute a file capability is kept in.
constexpr const char* CAPABILITY_ATTRIBUTE = "security.capability";

// A file capability (CAP_NET_RAW, permitted and effective) as the system
// stores it.
vfs_cap_data net_raw_capability() {
    vfs_cap_data capability = {};
    capability.magic_etc = VFS_CAP_REVISION_2 | VFS_CAP_FLAGS_EFFECTIVE;
    capability.data[0].permitted = 1u << CAP_NET_RAW;
    return capability;
}

// A user attribute that the system's list of attributes not to copy
// (/etc/xattr.conf) leaves out of copies, taken from that list: the first
// "skip" pattern of the user namespace, a trailing '*' made a name; empty
// when the list has none.
std::string skipped_user_attribute() {
    std::istringstream list(file_bytes("/etc/xattr.conf"));
    for (std::string line; std::getline(list, line);) {
        std::istringstream words(line.substr(0, line.find('#')));
        std::string pattern, action;
        if (!(words >> pattern >> action) || action != "skip" || pattern.rfind("user.", 0) != 0) continue;
        if (!pattern.empty() && pattern.back() == '*') pattern.back() = 'x';
        if (pattern.find_first_of("*?[") == std::string::npos) return pattern;
    }
    return "";
}

struct CapabilityCase {
    const char* what;
    uid_t as_user;  // root when 0
    Way way;
    bool renamed;   // whether a new file took the old one's place
};

void PrintTo(const CapabilityCase& c, std::ostream* os) { *os << c.what; }

// A writer who is not root cannot give a new file the capability: the
// file is written over in place.
const CapabilityCase capability_cases[] = {
    {"RootRenamed", 0, RENAMED, true},
    {"RootInPlace", 0, IN_PLACE, false},
    {"AnOwnerRenamed", WRITER, RENAMED, false},
    {"AnOwnerInPlace", WRITER, IN_PLACE, false},
};

class Capabilities : public Replacing, public ::testing::WithParamInterface<CapabilityCase> {};

// An attribute the system's list leaves out of copies goes with a replaced
// file and stays with one written over in place.
TEST_P(Capabilities, AFileCapabilityIsLostAndTheOtherAttributesKept) {
    const CapabilityCase& c = GetParam();
    const std::string skipped = skipped_user_attribute();
    ASSERT_NE(skipped, "") << "/etc/xattr.conf names no user attribute to leave out of copies";
    ASSERT_EQ(mkdir("d", 0755), 0);
    ASSERT_TRUE(put("d/f", "old\n", 0755));
    const uid_t owner = c.as_user ? c.as_user : OTHER;
    ASSERT_EQ(chown("d", c.as_user, c.as_user), 0);
    ASSERT_EQ(chown("d/f", owner, owner), 0);
    ASSERT_EQ(setxattr("d/f", "user.note", "kept", 4, 0), 0) << "the file system takes no user attributes";
    ASSERT_EQ(setxattr("d/f", skipped.c_str(), "left", 4, 0), 0) << skipped;
    const vfs_cap_data capability = net_raw_capability();
    ASSERT_EQ(setxattr("d/f", CAPABILITY_ATTRIBUTE, &capability, XATTR_CAPS_SZ_2, 0), 0)
        << "the file system takes no file capability";
    ASSERT_NE(attribute_of("d/f", CAPABILITY_ATTRIBUTE), "(none)");
    struct stat before, after;
    ASSERT_EQ(stat("d/f", &before), 0);
    uid_t as_user = c.as_user;
    Way way = c.way;
    Ended e = in_child([as_user, way] {
        if (as_user && !become(as_user)) return int(NOT_WRITER);
        constraindirectories = way == RENAMED ? 1 : 0;
        return write_through(name_for(way), "new\n") ? 0 : int(NOT_WRITTEN);
    });
    EXPECT_EQ(e.signal, 0);
    EXPECT_EQ(e.status, 0);
    EXPECT_EQ(text_of("d/f"), "new\n");
    EXPECT_EQ(attribute_of("d/f", CAPABILITY_ATTRIBUTE), "(none)");
    EXPECT_EQ(attribute_of("d/f", "user.note"), "kept");
    EXPECT_EQ(attribute_of("d/f", skipped.c_str()), c.renamed ? "(none)" : "left") << skipped;
    ASSERT_EQ(stat("d/f", &after), 0);
    EXPECT_EQ(after.st_mode & 07777, 0755u);
    EXPECT_EQ(after.st_ino != before.st_ino, c.renamed);
    EXPECT_EQ(names_in("d"), std::vector<std::string>{"f"});
}

INSTANTIATE_TEST_SUITE_P(EachWriter, Capabilities, ::testing::ValuesIn(capability_cases),
                         [](const ::testing::TestParamInfo<CapabilityCase>& info) {
                             return std::string(info.param.what);
                         });

// Child exit statuses of the cases that mount.
enum ChildFailure : int {
    NO_NAMESPACE = 20,   // no mount namespace of its own
    NO_MOUNT = 21,       // the file system could not be mounted
    NO_HOLE = 22,        // the old file has no hole
    NOT_FULL = 23,       // the file system has room left
    NOT_USER = 24,       // could not become the user
    WRITE_SUCCEEDED = 25,
    OLD_FILE_CHANGED = 26,
    WRITE_FAILED = 27,
    NOT_WRITTEN_OVER = 28,
    LEFT_BESIDE = 29,
    SET_UP = 30,         // anything else of the set-up
    ROOM_KEPT = 31,      // the failed write left the old file more room
};

// A mount namespace of the child's own, which takes none of the parent's
// mounts and gives it none.
bool own_mounts() {
    return unshare(CLONE_NEWNS) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

// What a failed reservation leaves: the old file's bytes, its length and
// the room it had (its allocated blocks), whatever part of the room was
// taken before the disk was found full.  Each case is the user's own file
// in a directory the user cannot write (so written over in place), on a
// small file system (a tmpfs mounted in the child's own mount namespace)
// filled by root to the case's room_left bytes less than full: a sparse
// file's holes take room the disk does not have, those given room before
// one found none are punched back, and a text longer than the file, for
// which the room past the old end is not there, changes no byte of it.
// Once there is room it is written over whole.
constexpr const char* SMALL_FILE_SYSTEM = "size=1m,mode=0755";
constexpr const char* FILLED_FILE_SYSTEM = "size=4m,mode=0755";
constexpr off_t KIB = 1024;

struct FullCase {
    const char* what;
    const char* file_system;                    // the options the file system is mounted with
    std::vector<std::pair<off_t, off_t>> data;  // the old file's data: where each run starts, its length
    off_t old_length;
    off_t room_left;    // what the file system has left once filled
    size_t new_length;  // the text written over it
};

void PrintTo(const FullCase& c, std::ostream* os) { *os << c.what; }

// Whether the data of case c leaves the old file holes.
bool leaves_holes(const FullCase& c) {
    off_t written = 0;
    for (const auto& run : c.data) written += run.second;
    return written < c.old_length;
}

const FullCase full_cases[] = {
    // 3900 bytes at each end of a file of 703900 on a file system full to
    // the last block; the text is shorter than the file.
    {"ASparseFileOnAFullDiskKeepsItsHead", SMALL_FILE_SYSTEM, {{0, 3900}, {700000, 3900}}, 703900, 0, 590000},
    // A first hole of 512 KiB fits in the 1 MiB left, the second of
    // 1600 KiB does not; the text is as long as the file.
    {"HolesGivenRoomAreGivenBack", FILLED_FILE_SYSTEM, {{0, 64 * KIB}, {576 * KIB, 64 * KIB}, {2240 * KIB, 64 * KIB}},
     2304 * KIB, 1024 * KIB, size_t(2304 * KIB)},
    // A file with no hole and a text 1 MiB longer, with 128 KiB left.
    {"TheRoomPastTheEndIsTakenFirst", FILLED_FILE_SYSTEM, {{0, 256 * KIB}}, 256 * KIB, 128 * KIB, size_t(1280 * KIB)},
};

class FullDisk : public Replacing, public ::testing::WithParamInterface<FullCase> {};

TEST_P(FullDisk, AFailedReservationLeavesTheFileAndItsRoomAsTheyWere) {
    const FullCase& c = GetParam();
    ASSERT_EQ(mkdir("small", 0755), 0);
    Ended e = in_child([&c] {
        if (!own_mounts()) return int(NO_NAMESPACE);
        if (mount("none", "small", "tmpfs", 0, c.file_system) != 0) return int(NO_MOUNT);
        int fd = open("small/f", O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0 || ftruncate(fd, c.old_length) != 0) return int(SET_UP);
        for (size_t i = 0; i < c.data.size(); ++i) {
            std::string run(size_t(c.data[i].second), char('a' + i));
            if (pwrite(fd, run.data(), run.size(), c.data[i].first) != ssize_t(run.size())) return int(SET_UP);
        }
        // Where the data leaves holes, the first stands before the last run.
        off_t hole = lseek(fd, 0, SEEK_HOLE);
        close(fd);
        if (hole < 0 || (leaves_holes(c) && hole >= c.data.back().first)) return int(NO_HOLE);
        const std::string old = text_of("small/f");
        // Root fills the file system, then gives back what is to be left.
        int filler = open("small/filler", O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (filler < 0) return int(SET_UP);
        std::string page(4096, 'x');
        while (write(filler, page.data(), page.size()) > 0) {
        }
        off_t filled = lseek(filler, 0, SEEK_END);
        if (filled < c.room_left || ftruncate(filler, filled - c.room_left) != 0) return int(SET_UP);
        close(filler);
        struct statvfs room;
        if (statvfs("small", &room) != 0) return int(SET_UP);
        off_t left = off_t(room.f_bavail) * off_t(room.f_frsize);
        if (left != c.room_left) return int(NOT_FULL);
        if (chown("small/f", WRITER, WRITER) != 0 || chown("small", WRITER, WRITER) != 0 ||
            chmod("small", 0555) != 0 || chdir("small") != 0 || !become(WRITER))
            return int(NOT_USER);
        std::string text;
        for (int i = 1; text.size() < c.new_length; ++i) text += " " + std::to_string(i);
        text.resize(c.new_length);
        struct stat before, failed, after;
        if (stat("f", &before) != 0) return int(SET_UP);
        if (write_through("f", text)) return int(WRITE_SUCCEEDED);
        if (text_of("f") != old || stat("f", &failed) != 0 || failed.st_size != before.st_size)
            return int(OLD_FILE_CHANGED);
        if (failed.st_blocks != before.st_blocks) return int(ROOM_KEPT);
        // With room again (the user's directory opened for the moment to
        // take the filler away), it is written over whole.
        if (chmod(".", 0755) != 0 || unlink("filler") != 0 || chmod(".", 0555) != 0) return int(SET_UP);
        if (!write_through("f", text)) return int(WRITE_FAILED);
        if (text_of("f") != text || stat("f", &after) != 0 || after.st_ino != before.st_ino)
            return int(NOT_WRITTEN_OVER);
        if (names_in(".") != std::vector<std::string>{"f"}) return int(LEFT_BESIDE);
        return 0;
    });
    EXPECT_EQ(e.signal, 0);
    EXPECT_EQ(e.status, 0);
}

INSTANTIATE_TEST_SUITE_P(EachFile, FullDisk, ::testing::ValuesIn(full_cases),
                         [](const ::testing::TestParamInfo<FullCase>& info) { return std::string(info.param.what); });

// A signal that would end the program, sent by a process (kill) from
// inside the write over an old file in place (as its new text is all
// there and its old tail not yet cut), waits until the file is whole,
// then does what it does: ends the program as it says, or as the
// program's handler for it has it when the program's handlers are
// there; with coprocessor threads running too, none of which takes it.
// The faults' signals among them, sent, wait as the rest do.
struct SignalCase {
    const char* what;
    int signal;
    bool threads;
    bool handlers;  // with the handlers a sentence runs under
};

void PrintTo(const SignalCase& c, std::ostream* os) { *os << c.what; }

const SignalCase signal_cases[] = {
    {"Terminate", SIGTERM, false, false},
    {"HangUp", SIGHUP, false, false},
    {"User1", SIGUSR1, false, false},
    {"Alarm", SIGALRM, false, false},
    {"TerminateWithThreads", SIGTERM, true, false},
    {"HangUpWithThreads", SIGHUP, true, false},
    {"Segmentation", SIGSEGV, false, false},
    {"Bus", SIGBUS, false, false},
    {"Trap", SIGTRAP, false, false},
    {"BadSystemCall", SIGSYS, false, false},
    {"FloatingPoint", SIGFPE, false, false},
    {"Illegal", SIGILL, false, false},
    {"SegmentationWithThreads", SIGSEGV, true, false},
    {"SegmentationToItsHandler", SIGSEGV, false, true},
    {"BusToItsHandler", SIGBUS, false, true},
    {"FloatingPointToItsHandler", SIGFPE, false, true},
    {"TrapWithTheHandlers", SIGTRAP, false, true},
    {"IllegalWithTheHandlersAndThreads", SIGILL, true, true},
};

// The signal the hook sends as the old file's tail is about to be cut.
int signal_to_send = 0;
void send_at_cut(FileCall call) {
    if (call == CALL_CUT) kill(getpid(), signal_to_send);
}

constexpr uint32_t SIGNAL_CASE_SLOTS = 4;

// What the handlers a sentence runs under write as a segmentation or bus
// fault ends the program.
constexpr const char* FAULT_REPORT =
    "\nSEGMENTATION VIOLATION\n\n--- SERIOUS INTERNAL ERROR ---\n--- PROCESSING STOPPED --- \n";

// Child exit statuses of the signal cases.
enum SignalChildFailure : int {
    NO_SLOTS = 10,       // the coprocessors could not be started
    WENT_ASTRAY = 11,    // the program went on past the write
    NOT_NOTED = 12,      // the handler did not note the signal
    NOT_IN_PLACE = 13,   // a write was not made in place
    TAKEN_AGAIN = 14,    // a signal was taken again after a later write
};

// The old file of a signal case, and the new text written over it, which
// is shorter.
std::string old_text_of_signal_case() {
    std::string old;
    for (int i = 0; i < 3000; ++i) old += char('a' + i % 26);
    return old;
}
const std::string SIGNAL_CASE_TEXT = "the new text, shorter than the old\n";

// The signals a case's child takes as it starts: none held, each by its
// default action or by the handlers a sentence runs under; standard
// error to err, and no core file.
void start_signal_child(int sig, bool handlers, const std::string& err) {
    struct rlimit no_core = {0, 0};
    setrlimit(RLIMIT_CORE, &no_core);
    signal(sig, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    if (handlers) install_signal_handlers();
    int fd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd >= 0) {
        dup2(fd, 2);
        close(fd);
    }
}

// In a case's child: writes SIGNAL_CASE_TEXT over f in place (through a
// link of /proc), hook hearing each file call of the write.
void write_in_place_hearing(void (*hook)(FileCall)) {
    constraindirectories = 0;
    file_call_hook = hook;
    write_through("/proc/self/cwd/f", SIGNAL_CASE_TEXT);
}

// Expects a case's child e to have ended on sig as the handlers a sentence
// runs under end the program, with report in err, where report is given;
// else by sig itself.
void expect_ended_by(const Ended& e, int sig, const char* report, const std::string& err) {
    if (report) {
        EXPECT_EQ(e.signal, 0);
        EXPECT_EQ(e.status, (-1000 - sig) & 0xFF);
        EXPECT_EQ(text_of(err), report);
    } else {
        EXPECT_EQ(e.signal, sig) << "exit status " << e.status;
    }
}

class Signals : public Replacing, public ::testing::WithParamInterface<SignalCase> {};

TEST_P(Signals, AnEndingSignalWaitsUntilTheFileIsWhole) {
    const SignalCase& c = GetParam();
    ASSERT_TRUE(put("f", old_text_of_signal_case(), 0644));
    struct stat before, after;
    ASSERT_EQ(stat("f", &before), 0);
    const std::string err = outer + "/err";
    Ended e = in_child([&c, &err] {
        start_signal_child(c.signal, c.handlers, err);
        if (c.threads) {
            processors = SIGNAL_CASE_SLOTS;
            if (!make_coprocessor_slots() || !start_coprocessors()) return int(NO_SLOTS);
        }
        signal_to_send = c.signal;
        write_in_place_hearing(send_at_cut);
        // A sent arithmetic signal is an interrupt to the handlers, noted
        // for the sentence to report.
        if (c.handlers && c.signal == SIGFPE) return pending_signal == SIGFPE ? 0 : int(NOT_NOTED);
        return int(WENT_ASTRAY);
    });
    if (c.handlers && c.signal == SIGFPE) {
        EXPECT_EQ(e.signal, 0);
        EXPECT_EQ(e.status, 0);
    } else {
        const bool reported = c.handlers && (c.signal == SIGSEGV || c.signal == SIGBUS);
        expect_ended_by(e, c.signal, reported ? FAULT_REPORT : nullptr, err);
    }
    EXPECT_EQ(text_of("f"), SIGNAL_CASE_TEXT);
    ASSERT_EQ(stat("f", &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(names_in("."), std::vector<std::string>{"f"});
}

INSTANTIATE_TEST_SUITE_P(EachSignal, Signals, ::testing::ValuesIn(signal_cases),
                         [](const ::testing::TestParamInfo<SignalCase>& info) {
                             return std::string(info.param.what);
                         });

// A signal that waited for one write in place is taken once, as that
// write ends: a later write in place, which no signal reached, ends with
// none taken.  (A sent SIGFPE, under the handlers a sentence runs under,
// is noted for the sentence to report, and the program goes on.)
TEST_F(Replacing, ASignalThatWaitedForOneWriteInPlaceIsNotTakenAfterTheNext) {
    ASSERT_TRUE(put("f", old_text_of_signal_case(), 0644));
    const std::string err = outer + "/err";
    Ended e = in_child([&err] {
        start_signal_child(SIGFPE, true, err);
        signal_to_send = SIGFPE;
        write_in_place_hearing(send_at_cut);
        if (pending_signal != SIGFPE) return int(NOT_NOTED);
        pending_signal = 0;
        heard_calls.clear();
        write_in_place_hearing(hear);
        if (std::count(heard_calls.begin(), heard_calls.end(), CALL_CUT) != 1) return int(NOT_IN_PLACE);
        return pending_signal == 0 ? 0 : int(TAKEN_AGAIN);
    });
    EXPECT_EQ(e.signal, 0);
    EXPECT_EQ(e.status, 0) << "12: the first signal was not noted, 13: the second write was not in place, "
                              "14: the first signal was taken again";
    EXPECT_EQ(text_of("f"), SIGNAL_CASE_TEXT);
    EXPECT_EQ(text_of(err), "");
}

#if defined(__x86_64__)
// A fault of the program's own inside the same write ends the program at
// once, as it would anywhere else, and leaves the old file with the new
// text over its head and its old tail: by the handlers' report and status
// for a segmentation or bus fault, by the signal's default action, with
// the fault the system told, for the rest.  The child's processor time is
// bounded, so that a fault taken for a sent signal (and so made again and
// again) ends it.
enum Fault { WRITE_PROTECTED, READ_PAST_END, DIVIDE_BY_ZERO, UNDEFINED_INSTRUCTION, BREAKPOINT };

struct FaultCase {
    const char* what;
    Fault fault;
    int signal;
    bool handlers;  // with the handlers a sentence runs under
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.what; }

const FaultCase fault_cases[] = {
    {"SegmentationToItsHandler", WRITE_PROTECTED, SIGSEGV, true},
    {"BusToItsHandler", READ_PAST_END, SIGBUS, true},
    {"FloatingPointToItsHandler", DIVIDE_BY_ZERO, SIGFPE, true},
    {"Segmentation", WRITE_PROTECTED, SIGSEGV, false},
    {"Bus", READ_PAST_END, SIGBUS, false},
    {"FloatingPoint", DIVIDE_BY_ZERO, SIGFPE, false},
    {"Illegal", UNDEFINED_INSTRUCTION, SIGILL, true},
    {"Trap", BREAKPOINT, SIGTRAP, true},
};

// The processor time a fault case's child may take, soft and hard.
constexpr rlim_t FAULT_CHILD_CPU_SECONDS = 5;

// What the hook makes as the old file's tail is about to be cut; the
// page and the mapping past the end of an empty file it faults on.
Fault fault_to_make = WRITE_PROTECTED;
volatile char* protected_page = nullptr;
volatile char* past_end = nullptr;
void fault_at_cut(FileCall call) {
    if (call != CALL_CUT) return;
    switch (fault_to_make) {
    case WRITE_PROTECTED:
        *protected_page = 1;
        break;
    case READ_PAST_END:
        (void)*past_end;
        break;
    case DIVIDE_BY_ZERO: {
        int dividend = 1, divisor = 0;
        asm volatile("cltd\n\tidivl %1" : "+a"(dividend) : "r"(divisor) : "edx");
        break;
    }
    case UNDEFINED_INSTRUCTION:
        asm volatile("ud2");
        break;
    case BREAKPOINT:
        asm volatile("int3");
        break;
    }
}

class Faults : public Replacing, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(Faults, AFaultOfTheProgramsOwnEndsItAtOnce) {
    const FaultCase& c = GetParam();
    const std::string old = old_text_of_signal_case();
    ASSERT_TRUE(put("f", old, 0644));
    ASSERT_TRUE(put(outer + "/empty", "", 0644));
    const std::string err = outer + "/err", empty = outer + "/empty";
    Ended e = in_child([&c, &err, &empty] {
        struct rlimit cpu = {FAULT_CHILD_CPU_SECONDS, FAULT_CHILD_CPU_SECONDS};
        if (setrlimit(RLIMIT_CPU, &cpu) != 0) return int(SET_UP);
        start_signal_child(c.signal, c.handlers, err);
        void* page = mmap(nullptr, 4096, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        int fd = open(empty.c_str(), O_RDONLY | O_CLOEXEC);
        void* mapped = fd < 0 ? MAP_FAILED : mmap(nullptr, 4096, PROT_READ, MAP_SHARED, fd, 0);
        if (page == MAP_FAILED || mapped == MAP_FAILED) return int(SET_UP);
        protected_page = static_cast<char*>(page);
        past_end = static_cast<char*>(mapped);
        fault_to_make = c.fault;
        write_in_place_hearing(fault_at_cut);
        return int(WENT_ASTRAY);
    });
    const bool reported = c.handlers && c.signal != SIGILL && c.signal != SIGTRAP;
    expect_ended_by(e, c.signal, !reported ? nullptr : c.signal == SIGFPE ? "\nFloating point exception.\n" : FAULT_REPORT,
                    err);
    EXPECT_EQ(text_of("f"), SIGNAL_CASE_TEXT + old.substr(SIGNAL_CASE_TEXT.size()));
}

INSTANTIATE_TEST_SUITE_P(EachFault, Faults, ::testing::ValuesIn(fault_cases),
                         [](const ::testing::TestParamInfo<FaultCase>& info) {
                             return std::string(info.param.what);
                         });
#endif

// A rename the system refuses as it refuses one over a file mounted on its
// own (EBUSY), across file systems (EXDEV) or out of a directory that lets
// no name go (EPERM): the new file's text is written over the old file in
// place, which stays the same file (a hard link to it shows the new text),
// with its owner and mode, and the new file goes.  Any other failure of
// the rename reports the write failed and leaves the old file as it was.
struct RefusedCase {
    const char* what;
    int failure;
    bool written;
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.what; }

const RefusedCase refused_cases[] = {
    {"Busy", EBUSY, true},
    {"AcrossFileSystems", EXDEV, true},
    {"NotPermitted", EPERM, true},
    {"InputOutputError", EIO, false},
};

class Refused : public Replacing, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(Refused, ARefusedRenameIsWrittenInPlace) {
    const RefusedCase& c = GetParam();
    ASSERT_TRUE(put("f", "old\n", 0640));
    ASSERT_EQ(chown("f", OTHER, OTHER), 0);
    ASSERT_EQ(link("f", "g"), 0);
    struct stat before, after;
    ASSERT_EQ(stat("f", &before), 0);
    rename_failure = c.failure;
    file_call_hook = hear;
    file_call_failure = fail_rename;
    const std::string text = "the new text, longer than the old\n";
    EXPECT_EQ(write_through("f", text), c.written);
    std::vector<FileCall> expected{CALL_FLUSH_FILE, CALL_RENAME};
    if (c.written) expected.insert(expected.end(), {CALL_RESERVE, CALL_CUT, CALL_FLUSH_FILE});
    EXPECT_EQ(heard_calls, expected);
    EXPECT_EQ(text_of("f"), c.written ? text : "old\n");
    EXPECT_EQ(text_of("g"), c.written ? text : "old\n");
    ASSERT_EQ(stat("f", &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode & 07777, 0640u);
    EXPECT_EQ(after.st_uid, OTHER);
    EXPECT_EQ(names_in("."), (std::vector<std::string>{"f", "g"}));
}

INSTANTIATE_TEST_SUITE_P(EachFailure, Refused, ::testing::ValuesIn(refused_cases),
                         [](const ::testing::TestParamInfo<RefusedCase>& info) {
                             return std::string(info.param.what);
                         });

// A file mounted on its own over the name (as a container mounts single
// files) is written over in place at once: no new file is made to be
// renamed, and the file mounted there has the new text.
TEST_F(Replacing, AFileMountedOnItsOwnIsWrittenInPlace) {
    ASSERT_TRUE(put(outer + "/mounted", "old\n", 0644));
    ASSERT_TRUE(put("f", "hidden under the mount\n", 0644));
    std::string mounted = outer + "/mounted";
    Ended e = in_child([&mounted] {
        if (!own_mounts()) return int(NO_NAMESPACE);
        if (mount(mounted.c_str(), "f", nullptr, MS_BIND, nullptr) != 0) return int(NO_MOUNT);
        if (text_of("f") != "old\n") return int(SET_UP);
        file_call_hook = hear;
        file_made_hook = note_made;
        if (!write_through("f", "new\n")) return int(WRITE_FAILED);
        if (text_of("f") != "new\n") return int(NOT_WRITTEN_OVER);
        if (!made_modes.empty() || heard_calls != std::vector<FileCall>{CALL_CUT, CALL_FLUSH_FILE})
            return int(LEFT_BESIDE);
        return 0;
    });
    EXPECT_EQ(e.signal, 0);
    EXPECT_EQ(e.status, 0);
    EXPECT_EQ(text_of(mounted), "new\n");
    EXPECT_EQ(text_of("f"), "hidden under the mount\n");
    EXPECT_EQ(names_in("."), std::vector<std::string>{"f"});
}

// In a directory that takes new entries but lets none go (append-only),
// an old file is written over in place at once, and a new name is made
// only once its text is whole: nothing is left beside them, and a write
// given up makes nothing.
TEST_F(Replacing, AnAppendOnlyDirectoryIsWrittenInPlace) {
    ASSERT_EQ(mkdir("d", 0755), 0);
    ASSERT_TRUE(put("d/f", "old\n", 0640));
    ASSERT_TRUE(set_append_only("d", true)) << "the file system takes no append-only flag";
    append_only.push_back(work + "/d");
    ASSERT_NE(unlink("d/f"), 0) << "the directory lets a name go";
    struct stat before, after;
    ASSERT_EQ(stat("d/f", &before), 0);
    file_call_hook = hear;
    file_made_hook = note_made;
    EXPECT_TRUE(write_through("d/f", "new\n"));
    EXPECT_EQ(text_of("d/f"), "new\n");
    ASSERT_EQ(stat("d/f", &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode & 07777, 0640u);
    EXPECT_EQ(heard_calls, (std::vector<FileCall>{CALL_CUT, CALL_FLUSH_FILE}));
    EXPECT_TRUE(made_modes.empty());
    heard_calls.clear();
    EXPECT_TRUE(write_through("d/n", "made\n"));
    EXPECT_EQ(text_of("d/n"), "made\n");
    ASSERT_EQ(stat("d/n", &after), 0);
    EXPECT_EQ(after.st_mode & 07777, 0666 & ~CASE_UMASK);
    EXPECT_EQ(heard_calls, (std::vector<FileCall>{CALL_RESERVE, CALL_CUT, CALL_FLUSH_FILE, CALL_FLUSH_DIRECTORY}));
    {
        OutputFile out;
        OpenOutcome outcome;
        ASSERT_TRUE(open_output("d/never", FILE_WRITE, out, &outcome));
        std::fputs("half of it", out.file);
    }
    EXPECT_EQ(names_in("d"), (std::vector<std::string>{"f", "n"}));
}


// An APPEND to a name that is not there makes it only once its text is
// whole, in a directory that lets names go and in one that does not: the
// name is not there while the text is written, a write given up leaves no
// name, and a file made by another meanwhile is appended to, not replaced.
TEST_F(Replacing, ANewNameAppendedToIsMadeOnceItsTextIsWhole) {
    ASSERT_EQ(mkdir("ao", 0755), 0);
    ASSERT_TRUE(set_append_only("ao", true)) << "the file system takes no append-only flag";
    append_only.push_back(work + "/ao");
    for (const std::string d : {"ao", "."}) {
        SCOPED_TRACE(d);
        const std::string name = d + "/n";
        {
            OutputFile out;
            OpenOutcome outcome;
            ASSERT_TRUE(open_output(name.c_str(), FILE_APPEND, out, &outcome));
            std::fputs("made\n", out.file);
            std::fflush(out.file);
            EXPECT_EQ(text_of(name), "(none)") << "the name is there before its text is whole";
            EXPECT_TRUE(out.finish());
        }
        EXPECT_EQ(text_of(name), "made\n");
        struct stat info;
        ASSERT_EQ(stat(name.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, 0666 & ~CASE_UMASK);
        const std::string never = d + "/never";
        {
            OutputFile out;
            OpenOutcome outcome;
            ASSERT_TRUE(open_output(never.c_str(), FILE_APPEND, out, &outcome));
            std::fputs("half of it", out.file);
        }
        EXPECT_EQ(text_of(never), "(none)");
        const std::string raced = d + "/raced";
        {
            OutputFile out;
            OpenOutcome outcome;
            ASSERT_TRUE(open_output(raced.c_str(), FILE_APPEND, out, &outcome));
            std::fputs("second\n", out.file);
            ASSERT_TRUE(put(raced, "first\n", 0600));
            EXPECT_TRUE(out.finish());
        }
        EXPECT_EQ(text_of(raced), "first\nsecond\n");
    }
    EXPECT_EQ(names_in("ao"), (std::vector<std::string>{"n", "raced"}));
}

// Every way a file is written, each storage request of the write refused
// in turn (the program's own storage: the write's names and tables, and the
// chunk its text is copied by, which is the writers' own buffer or, while
// another stream holds that, storage of the write's own): a refused write
// is refused before anything changes (the refusal is std::bad_alloc, which
// the jump points report as 27), so that it leaves no new name, in a
// directory that lets names go or not, and every old file whole; a write
// that is not refused is written whole.  Never a write that fails (103).
struct RefusedWriteCase {
    const char* what;
    const char* name;      // written, in the working directory
    const char* old_text;  // the old file's, or none
    bool append_only;      // its directory d takes new names and lets none go
    int rename_failure;    // what the rename meets
    FileMode mode;
};

void PrintTo(const RefusedWriteCase& c, std::ostream* os) { *os << c.what; }

const RefusedWriteCase refused_write_cases[] = {
    {"ANewName", "d/f", nullptr, false, 0, FILE_WRITE},
    {"AnOldFileRenamedOver", "d/f", "old\n", false, 0, FILE_WRITE},
    {"AnOldFileWhoseRenameIsRefused", "d/f", "old\n", false, EPERM, FILE_WRITE},
    {"ANewNameWhereNamesStay", "d/f", nullptr, true, 0, FILE_WRITE},
    {"AnOldFileWhereNamesStay", "d/f", "old\n", true, 0, FILE_WRITE},
    {"AnOldFileAppendedTo", "d/f", "old\n", false, 0, FILE_APPEND},
    {"AnOldFileAppendedToWhereNamesStay", "d/f", "old\n", true, 0, FILE_APPEND},
    {"ANewNameAppendedTo", "d/f", nullptr, false, 0, FILE_APPEND},
    {"ANewNameAppendedToWhereNamesStay", "d/f", nullptr, true, 0, FILE_APPEND},
};

class RefusedWrites : public Replacing, public ::testing::WithParamInterface<RefusedWriteCase> {
protected:
    // Sets the directory up afresh: d, with the old file, append-only
    // where the case has it.
    void lay_out(const RefusedWriteCase& c) {
        for (const std::string& d : append_only) set_append_only(d, false);
        append_only.clear();
        ASSERT_EQ(std::system("rm -rf d"), 0);
        ASSERT_EQ(mkdir("d", 0755), 0);
        if (c.old_text) {
            ASSERT_TRUE(put(c.name, c.old_text, 0640));
        }
        if (c.append_only) {
            ASSERT_TRUE(set_append_only("d", true)) << "the file system takes no append-only flag";
            append_only.push_back(work + "/d");
        }
    }
    // Writes text to the case's name: true when it was all put in place,
    // false when it failed; *refused when its storage was refused.
    static bool write_refused(const RefusedWriteCase& c, const std::string& text, bool* refused) {
        *refused = false;
        try {
            OutputFile out;
            OpenOutcome outcome;
            if (!open_output(c.name, c.mode, out, &outcome)) return false;
            std::fwrite(text.data(), 1, text.size(), out.file);
            return out.finish();
        } catch (std::bad_alloc&) {
            *refused = true;
            return false;
        }
    }
};

TEST_P(RefusedWrites, ARefusedWriteChangesNothing) {
    if (!STORAGE_REPLACED) GTEST_SKIP() << "under the sanitizers their own operator new takes the program's storage";
    const RefusedWriteCase& c = GetParam();
    rename_failure = c.rename_failure;
    file_call_failure = fail_rename;
    const std::string text = "the new text, longer than the old\n";
    const std::string old = c.old_text ? c.old_text : "(none)";
    const std::string whole = c.mode == FILE_APPEND && c.old_text ? old + text : text;
    // With the writers' own buffer free, and held by another stream.
    for (bool buffer_held : {false, true}) {
        SCOPED_TRACE(buffer_held ? "the writers' buffer held" : "the writers' buffer free");
        OutputFile holder;
        OpenOutcome outcome;
        if (buffer_held) {
            ASSERT_TRUE(open_output("held", FILE_APPEND, holder, &outcome));
        }
        lay_out(c);
        watch_storage(0, false);
        bool refused = false;
        EXPECT_TRUE(write_refused(c, text, &refused));
        const int64_t requests = allocation_hook.storage_requests.load();
        unwatch_storage();
        EXPECT_EQ(text_of(c.name), whole);
        // An append to an old file with the writers' buffer free may ask
        // for none.
        if (buffer_held || c.mode == FILE_WRITE || !c.old_text) {
            ASSERT_GT(requests, 0) << "the write asks for no storage: nothing is refused";
        }
        for (int64_t n = 1; n <= requests; ++n) {
            SCOPED_TRACE("request " + std::to_string(n) + " of " + std::to_string(requests));
            lay_out(c);
            const std::vector<std::string> before = names_in("d");
            watch_storage(n, false);
            bool written = write_refused(c, text, &refused);
            const int64_t refusals = allocation_hook.storage_refused.load();
            unwatch_storage();
            EXPECT_EQ(refusals, 1);
            EXPECT_TRUE(written || refused) << "the write failed";
            EXPECT_EQ(text_of(c.name), refused ? old : whole);
            EXPECT_EQ(names_in("d"), refused ? before : std::vector<std::string>{"f"});
        }
        if (buffer_held) {
            ASSERT_TRUE(holder.finish());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EachWay, RefusedWrites, ::testing::ValuesIn(refused_write_cases),
                         [](const ::testing::TestParamInfo<RefusedWriteCase>& info) {
                             return std::string(info.param.what);
                         });

}  // namespace

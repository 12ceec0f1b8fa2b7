#pragma once

#include <windows.h>

#include <vector>

// Named system objects are found by their name by anyone in their name space: another user
// in the same session may make one first, or open ours. Every named object VELK makes gets a
// security descriptor that makes it this user's alone, and one found by its name counts as
// VELK's only when this user owns it.

// The user a process runs as, as a copy of its SID; empty when it cannot be read. (The SID is
// copied out of the TOKEN_USER record, which points into itself: a copy of the record would
// point into the buffer it was copied from.)
std::vector<char> processUser(HANDLE process);

// Whether `sid` is the user this process runs as.
bool isThisUser(PSID sid);

// Whether this process's user owns the kernel object behind `object` (a mutex, a pipe).
bool ownedByThisUser(HANDLE object);

// Security attributes for a new named object: this process's user owns it, and the one entry
// of its access list gives that user all access and nobody else any. Holds what they point to,
// so it is neither copied nor moved.
class UserOnlySecurity {
public:
    UserOnlySecurity();
    UserOnlySecurity(const UserOnlySecurity&) = delete;
    UserOnlySecurity& operator=(const UserOnlySecurity&) = delete;

    // Null when the user could not be read: then no object is to be made.
    SECURITY_ATTRIBUTES* attributes() { return m_valid ? &m_attributes : nullptr; }

private:
    std::vector<char> m_user;
    std::vector<char> m_acl;
    SECURITY_DESCRIPTOR m_descriptor{};
    SECURITY_ATTRIBUTES m_attributes{};
    bool m_valid = false;
};

#include "platform/windows/UserObjects.h"

#include <aclapi.h>

std::vector<char> processUser(HANDLE process)
{
    HANDLE token = nullptr;
    if (!OpenProcessToken(process, TOKEN_QUERY, &token))
        return {};
    DWORD size = 0;
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::vector<char> record(size);
    std::vector<char> sid;
    if (size > 0 && GetTokenInformation(token, TokenUser, record.data(), size, &size)) {
        const PSID inRecord = reinterpret_cast<TOKEN_USER*>(record.data())->User.Sid;
        sid.resize(GetLengthSid(inRecord));
        if (!CopySid(static_cast<DWORD>(sid.size()), sid.data(), inRecord))
            sid.clear();
    }
    CloseHandle(token);
    return sid;
}

bool isThisUser(PSID sid)
{
    std::vector<char> self = processUser(GetCurrentProcess());
    return sid && !self.empty() && IsValidSid(sid) && EqualSid(sid, self.data());
}

bool ownedByThisUser(HANDLE object)
{
    PSID owner = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (GetSecurityInfo(object, SE_KERNEL_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr,
                        nullptr, nullptr, &descriptor) != ERROR_SUCCESS)
        return false;
    const bool mine = isThisUser(owner);
    LocalFree(descriptor);
    return mine;
}

UserOnlySecurity::UserOnlySecurity()
    : m_user(processUser(GetCurrentProcess()))
{
    if (m_user.empty())
        return;
    const PSID user = m_user.data();
    // One access-allowed entry: the record's SidStart is the first word of the SID.
    const DWORD aclSize =
        sizeof(ACL) + sizeof(ACCESS_ALLOWED_ACE) - sizeof(DWORD) + GetLengthSid(user);
    m_acl.resize(aclSize);
    auto* acl = reinterpret_cast<ACL*>(m_acl.data());
    // The owner is named, not left to the token: an elevated process would otherwise make
    // the administrators' group the owner, and the owner check would refuse its own object.
    m_valid = InitializeAcl(acl, aclSize, ACL_REVISION) &&
              AddAccessAllowedAce(acl, ACL_REVISION, GENERIC_ALL, user) &&
              InitializeSecurityDescriptor(&m_descriptor, SECURITY_DESCRIPTOR_REVISION) &&
              SetSecurityDescriptorOwner(&m_descriptor, user, FALSE) &&
              SetSecurityDescriptorDacl(&m_descriptor, TRUE, acl, FALSE);
    m_attributes = {sizeof m_attributes, &m_descriptor, FALSE};
}

#pragma once
// A user of this machine made for one test and removed after it: a name
// and a password that PAM checks, as the scheduler does when it asks who
// is printing. Making one needs root; elsewhere CanMake() says no and the
// test skips.
#include <string>

namespace testing_support {

class TestUser {
  public:
    // Whether this process may add and remove users.
    static bool CanMake();

    // Adds the user (no home folder, no login shell) with its password.
    TestUser();
    // Removes the user again.
    ~TestUser();
    TestUser(const TestUser&) = delete;
    TestUser& operator=(const TestUser&) = delete;

    const std::string& Name() const { return name_; }
    const std::string& Password() const { return password_; }

  private:
    std::string name_;
    std::string password_;
};

} // namespace testing_support

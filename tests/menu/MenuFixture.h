#pragma once
// A scratch assets folder with small scenes and one text record per language of the table,
// each text naming its record ("JA:LoadingString"), so a test sees which record and which
// field reached a label. The system language is set per test and put back afterwards.
#include <string>
#include <vector>

#include "support/WorldFixture.h"

namespace menu_test {

class MenuTest : public bh::test::WorldTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Every record of the language table; `skip` is left out.
    void WriteRecords(const std::string& skip = "");
    // The text a record of WriteRecords holds in `field`, e.g. Marker("JA", "GoalString").
    static std::string Marker(const std::string& code, const std::string& field);
    void WriteScene(const std::string& name, const std::string& objectsJson);
    void SetBuildList(const std::vector<std::string>& scenes);
    void SetLanguage(const std::string& tag);

    std::string ActiveScene() const;

private:
    std::string savedLanguage_;
};

}  // namespace menu_test

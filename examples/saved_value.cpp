// A value saved with PlayerPrefs outlives the program: written, the store closed (as when
// the game quits or is killed: every write is committed when it is made), opened again and
// read back. Shows: installing a save file, typed reads with defaults, and what a read of a
// missing key or of a key of another type gives.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/storage/KeyValueStore.h"
#include "engine/storage/PlayerPrefs.h"

int main() {
    char folder[] = "/tmp/blockhole-example-XXXXXX";
    if (!mkdtemp(folder)) return 1;
    const std::string path = std::string(folder) + "/save.db";

    // First run: a fresh save file; write a best score and a name.
    bh::PlayerPrefs::Install(bh::KeyValueStore::Open(path));
    const bool freshDefault = bh::PlayerPrefs::GetInt("best", -1) == -1;
    bh::PlayerPrefs::SetInt("best", 42);
    bh::PlayerPrefs::SetString("name", "Ada");
    // Writes that belong together (a stage clear: the stage reached and its stars) go in one
    // transaction: after a crash either both are there or neither.
    bh::PlayerPrefs::Batch clear;
    clear.SetInt("Stage", 12).SetFloat("Star_12", 2.5f);
    const bool committed = bh::PlayerPrefs::Commit(clear);
    std::printf("first run: best was %s; saved best=42, name=Ada and, together, %s\n",
                freshDefault ? "missing" : "there", clear.Keys().c_str());
    bh::PlayerPrefs::Install(nullptr);  // closes the file

    // Second run: the same file, opened again.
    bh::PlayerPrefs::Install(bh::KeyValueStore::Open(path));
    const int best = bh::PlayerPrefs::GetInt("best", -1);
    const std::string name = bh::PlayerPrefs::GetString("name", "?");
    // A key stored as a string read as a number gives the caller's default, never a guess.
    const int nameAsInt = bh::PlayerPrefs::GetInt("name", -7);
    const bool missing = !bh::PlayerPrefs::HasKey("coins");
    const bool batchBack =
        bh::PlayerPrefs::GetInt("Stage") == 12 && bh::PlayerPrefs::GetFloat("Star_12") == 2.5f;
    std::printf("second run: best=%d name=%s name-as-int=%d coins %s, stage clear %s\n", best,
                name.c_str(), nameAsInt, missing ? "missing" : "there",
                batchBack ? "back" : "lost");
    bh::PlayerPrefs::Install(nullptr);

    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    const bool ok = freshDefault && committed && best == 42 && name == "Ada" && nameAsInt == -7 &&
                    missing && batchBack;
    std::printf("%s\n",
                ok ? "ok: the saved values came back, defaults where nothing fits" : "FAILED");
    return ok ? 0 : 1;
}

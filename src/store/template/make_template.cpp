// Makes the template database from its schema. It carries the password that the "Korvintal.ini"
// in its folder sets, or else the default one.

#include <cstdio>

#include "base/files.h"
#include "base/paths.h"
#include "store/connection.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: make-template SCHEMA DATABASE\n", stderr);
        return 2;
    }
    const auto schema = ReadWholeFile(argv[1]);
    const std::filesystem::path database = std::filesystem::absolute(argv[2]);
    if (!schema || !WriteWholeFile(database, "")) {
        std::fprintf(stderr, "cannot read %s or write %s\n", argv[1], argv[2]);
        return 1;
    }
    SetApplicationFolder(database.parent_path());
    try {
        Connection(database).Execute("BEGIN;" + *schema + "COMMIT;");
    } catch (const DatabaseError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        std::filesystem::remove(database);
        return 1;
    }
}

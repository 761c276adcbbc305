// The level server for local editing:
//   RUNNER_LEVEL_SERVER_TOKEN=<32 characters> level_server [--db FILE] [--host H] [--port N]
//       [--seed-tiles FILE --seed-segments FILE]
// The token comes only from the environment and is never printed. The server speaks plain
// HTTP, so it binds the loopback address unless a host is given. With the two seed files
// (a level's tiles and segments files) an empty store is filled with their items first.
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "editor/levelserver/LevelServer.h"

namespace {

bool ReadFile(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    return false;
  }
  std::ostringstream content;
  content << in.rdbuf();
  text = content.str();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::string database = "levels.sqlite";
  std::string host = "127.0.0.1";
  std::string seedTiles;
  std::string seedSegments;
  int port = 8765;
  for (int i = 1; i < argc; i += 2) {
    const std::string option = argv[i];
    if (i + 1 >= argc) {
      std::cerr << "level_server: " << option << " needs a value\n";
      return 2;
    }
    const std::string value = argv[i + 1];
    if (option == "--db") {
      database = value;
    } else if (option == "--host") {
      host = value;
    } else if (option == "--port") {
      port = std::atoi(value.c_str());
    } else if (option == "--seed-tiles") {
      seedTiles = value;
    } else if (option == "--seed-segments") {
      seedSegments = value;
    } else {
      std::cerr << "level_server: unknown option " << option << "\n";
      return 2;
    }
  }
  if (port <= 0 || port > 65535) {
    std::cerr << "level_server: the port must be a number from 1 to 65535\n";
    return 2;
  }
  if (seedTiles.empty() != seedSegments.empty()) {
    std::cerr << "level_server: --seed-tiles and --seed-segments go together\n";
    return 2;
  }
  const char* token = std::getenv("RUNNER_LEVEL_SERVER_TOKEN");
  if (token == nullptr || std::strlen(token) == 0) {
    std::cerr << "level_server: set RUNNER_LEVEL_SERVER_TOKEN to the token the editor uses\n";
    return 2;
  }
  levelserver::LevelServer server(token, database);
  if (!seedTiles.empty()) {
    std::string tiles, segments, error;
    if (!ReadFile(seedTiles, tiles) || !ReadFile(seedSegments, segments)) {
      std::cerr << "level_server: cannot read " << seedTiles << " or " << seedSegments << "\n";
      return 1;
    }
    const std::optional<int> added = server.SeedIfEmpty(tiles, segments, error);
    if (!added) {
      std::cerr << "level_server: cannot seed " << database << ": " << error << "\n";
      return 1;
    }
    std::cout << "level_server: "
              << (*added > 0 ? "seeded with " + std::to_string(*added) + " items"
                             : std::string("the store holds a level already; not seeded"))
              << std::endl;
  }
  std::cout << "level_server: " << database << ", starting on http://" << host << ":" << port
            << "/vlz/api" << std::endl;
  if (!server.Run(host, port)) {
    std::cerr << "level_server: " << server.StartError() << "\n";
    return 1;
  }
  return 0;
}

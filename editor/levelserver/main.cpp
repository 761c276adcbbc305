// The level server for local editing:
//   RUNNER_LEVEL_SERVER_TOKEN=<32 characters> level_server [--db FILE] [--host H] [--port N]
// The token comes only from the environment and is never printed. The server speaks plain
// HTTP, so it binds the loopback address unless a host is given.
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "editor/levelserver/LevelServer.h"

int main(int argc, char** argv) {
  std::string database = "levels.sqlite";
  std::string host = "127.0.0.1";
  int port = 8765;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--db") {
      database = argv[i + 1];
    } else if (option == "--host") {
      host = argv[i + 1];
    } else if (option == "--port") {
      port = std::atoi(argv[i + 1]);
    } else {
      std::cerr << "level_server: unknown option " << option << "\n";
      return 2;
    }
  }
  const char* token = std::getenv("RUNNER_LEVEL_SERVER_TOKEN");
  if (token == nullptr || std::strlen(token) == 0) {
    std::cerr << "level_server: set RUNNER_LEVEL_SERVER_TOKEN to the token the editor uses\n";
    return 2;
  }
  levelserver::LevelServer server(token, database);
  std::cout << "level_server: " << database << " on http://" << host << ":" << port << "/vlz/api"
            << std::endl;
  if (!server.Run(host, port)) {
    std::cerr << "level_server: could not open " << database << " or listen on " << host << ":"
              << port << "\n";
    return 1;
  }
  return 0;
}

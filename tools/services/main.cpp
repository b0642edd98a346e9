// hallpass-services --root DIR [--port N] [--cert FILE]: the loopback services server on its own. Prints the
// port it listens on (alone on the first line, for scripts) and serves until interrupted.
#include <csignal>
#include <iostream>

#include <CLI/CLI.hpp>

#include "tools/services/services_server.h"

namespace {
volatile std::sig_atomic_t stopRequested = 0;
void OnSignal(int) { stopRequested = 1; }
}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Serves a folder on 127.0.0.1 the way the game's services server does."};
    std::string root;
    int port = 0;
    app.add_option("--root", root, "folder to serve")->required()->check(CLI::ExistingDirectory);
    app.add_option("--port", port, "port to listen on (0: any free port)")->check(CLI::Range(0, 65535));
    std::string cert;
    app.add_option("--cert", cert, "PEM certificate to speak HTTPS with; its key is beside it as .key")
        ->check(CLI::ExistingFile);
    CLI11_PARSE(app, argc, argv);

    tools::ServicesServer server(root, cert.empty() ? tools::ServicesServerOptions{} : tools::LoopbackTls(cert));
    if (!server.Start(port)) {
        std::cerr << "hallpass-services: cannot listen on 127.0.0.1:" << port
                  << (cert.empty() ? "" : " (or cannot read the certificate and key)") << "\n";
        return 1;
    }
    std::cout << server.Port() << std::endl;
    std::cerr << "hallpass-services: serving " << root << " at " << server.BaseUrl() << "\n";

    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    while (!stopRequested) pause();
    server.Stop();
    return 0;
}

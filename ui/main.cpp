#include "ui/Application.h"

int main(int argc, char** argv) {
    return linotron::RunLinotron(argc, argv);
}

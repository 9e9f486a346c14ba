#include "widgets/Application.h"

int main(int argc, char** argv)
{
    const pekova::Application application(argc, argv);
    return 0;
}

// Writes through a null pointer: the test harness must end a program that crashes at once.
int main()
{
    volatile int* volatile target = nullptr;
    *target = 1;
    return 0;
}

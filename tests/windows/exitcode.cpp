// Ends with the exit code its file name asks nothing of: 7, so the run-and-wait test sees a code of its own.
int main()
{
    return 7;
}

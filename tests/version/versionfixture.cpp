// Carries nothing but the version record that the build adds.
int main()
{
    return 0;
}
